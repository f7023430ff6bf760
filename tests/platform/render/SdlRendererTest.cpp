/*
 * Draws known geometry through an offscreen SDL renderer and compares sampled pixels with values
 * worked out by hand. Most tests follow one path: create or upload textures, begin a frame, submit
 * quads, then read the pixels back. Several change the clip, the texture or its contents between
 * two draws of one frame, because each draw has to keep the state it was submitted with even if
 * the renderer gathers draws into batches. The rest cover refused requests, repeatable output and
 * the mapping between window, viewport and screen coordinates.
 */
#include "platform/render/SdlRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "RenderTestSupport.h"
#include "support/LogCapture.h"

using namespace engine;
using render_test::Near;

namespace {

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

// Two triangles covering the pixel rectangle, with texture coordinates over the whole texture.
struct Quad {
    std::array<Vertex, 4> vertices;
    std::array<uint32_t, 6> indices{0, 1, 2, 0, 2, 3};
    // Textured quads are expected to show the texture's own colours when no colour is passed, so
    // the default has to act as opaque white. Corners run clockwise from the top-left, with y and
    // the second texture coordinate both growing downwards.
    Quad(float x, float y, float w, float h, Rgba8 colour = {}) {
        vertices = {Vertex{{x, y}, colour, {0, 0}}, Vertex{{x + w, y}, colour, {1, 0}},
                    Vertex{{x + w, y + h}, colour, {1, 1}}, Vertex{{x, y + h}, colour, {0, 1}}};
    }
    void Draw(IRenderer& r, TextureId texture = 0, BlendMode blend = BlendMode::Normal) const {
        r.DrawGeometry(texture, vertices, indices, blend);
    }
};

class SdlRendererTest : public ::testing::Test {
protected:
    std::unique_ptr<SdlRenderer> r = render_test::Offscreen(90, 160);
};

}  // namespace

TEST_F(SdlRendererTest, ClearsThenDrawsPlainAndTexturedGeometry) {
    r->BeginFrame(Color::FromHex(0x102030));
    Quad(10, 10, 20, 20, kRed).Draw(*r);
    // The upload happens inside an open frame with a quad already submitted, so it must not
    // disturb that quad or the clear colour. The 40 pixel quad shows each colour quadrant as 20 x
    // 20 pixels, with the samples at their middles.
    const TextureId tex = render_test::Upload(*r, render_test::Quadrants());
    Quad(40, 80, 40, 40).Draw(*r, tex);
    const Image shot = r->ReadPixels();
    r->EndFrame();

    ASSERT_EQ(shot.width(), 90);
    ASSERT_EQ(shot.height(), 160);
    EXPECT_TRUE(Near(shot.Pixel(5, 5), {0x10, 0x20, 0x30, 255}));
    EXPECT_TRUE(Near(shot.Pixel(20, 20), kRed));
    // The texture's top-left (red) lands at the quad's top-left: y grows downwards.
    EXPECT_TRUE(Near(shot.Pixel(50, 90), kRed));
    EXPECT_TRUE(Near(shot.Pixel(70, 90), kGreen));
    EXPECT_TRUE(Near(shot.Pixel(50, 110), kBlue));
    EXPECT_TRUE(Near(shot.Pixel(70, 110), {255, 255, 0, 255}));
}

TEST_F(SdlRendererTest, BlendModes) {
    r->BeginFrame(Color::FromHex(0x640000));
    // Additive sums the channels: (100, 0, 0) plus (0, 100, 0) gives (100, 100, 0). The normal
    // blend on the right half uses alpha 128 / 255, about 0.5, which leaves 50 of the red and
    // brings in 128 of the blue.
    Quad(0, 0, 45, 160, {0, 100, 0, 255}).Draw(*r, 0, BlendMode::Additive);
    Quad(45, 0, 45, 160, {0, 0, 255, 128}).Draw(*r);
    const Image shot = r->ReadPixels();
    EXPECT_TRUE(Near(shot.Pixel(20, 80), {100, 100, 0, 255}));
    EXPECT_TRUE(Near(shot.Pixel(70, 80), {50, 0, 128, 255}));
}

TEST_F(SdlRendererTest, CoverageTexturesDrawAsTintedWhite) {
    const TextureId glyphs = r->CreateTexture(2, 1, TextureFormat::A8);
    // One byte per texel, used as alpha while the colour comes from the vertices: full coverage
    // gives pure green on the left half, and 128 over black gives green 128 on the right.
    const std::array<uint8_t, 2> coverage{255, 128};
    ASSERT_TRUE(r->UpdateTexture(glyphs, {0, 0, 2, 1}, coverage));
    r->BeginFrame(Color::Black());
    Quad(0, 0, 90, 160, {0, 255, 0, 255}).Draw(*r, glyphs);
    const Image shot = r->ReadPixels();
    EXPECT_TRUE(Near(shot.Pixel(20, 80), kGreen));
    EXPECT_TRUE(Near(shot.Pixel(70, 80), {0, 128, 0, 255}));
    EXPECT_EQ(r->SilhouetteOf(glyphs), glyphs);  // already white
}

TEST_F(SdlRendererTest, ClipRectLimitsDrawingUntilCleared) {
    r->BeginFrame(Color::Black());
    r->SetClipRect({0, 0, 45, 160});
    Quad(0, 0, 90, 80, kRed).Draw(*r);
    // The first quad is wider than the clip and has to be cut by it even if its drawing is
    // deferred, so a change of clip must not reach back to geometry already submitted.
    r->ClearClip();
    Quad(0, 80, 90, 80, kBlue).Draw(*r);
    const Image shot = r->ReadPixels();
    EXPECT_TRUE(Near(shot.Pixel(20, 40), kRed));
    EXPECT_TRUE(Near(shot.Pixel(70, 40), {0, 0, 0, 255}));
    EXPECT_TRUE(Near(shot.Pixel(70, 120), kBlue));
}

TEST_F(SdlRendererTest, BatchingKeepsDrawOrderAcrossTextureChanges) {
    Image white(1, 1, {255, 255, 255, 255});
    const TextureId a = render_test::Upload(*r, white), b = render_test::Upload(*r, white);
    // x 15 lies under all three quads, 45 under red and green, 75 under red alone. Grouping both
    // draws of texture a into one batch would leave green on top at 15.
    r->BeginFrame(Color::Black());
    Quad(0, 0, 90, 160, kRed).Draw(*r, a);
    Quad(0, 0, 60, 160, kGreen).Draw(*r, b);
    Quad(0, 0, 30, 160, kBlue).Draw(*r, a);  // same texture as the first, but must land on top
    const Image shot = r->ReadPixels();
    EXPECT_TRUE(Near(shot.Pixel(15, 80), kBlue));
    EXPECT_TRUE(Near(shot.Pixel(45, 80), kGreen));
    EXPECT_TRUE(Near(shot.Pixel(75, 80), kRed));
}

TEST_F(SdlRendererTest, TextureUpdateDoesNotChangeWhatWasAlreadyDrawn) {
    const TextureId tex = render_test::Upload(*r, Image(1, 1, kRed));
    r->BeginFrame(Color::Black());
    Quad(0, 0, 45, 160).Draw(*r, tex);
    const std::array<uint8_t, 4> blue{0, 0, 255, 255};
    // The left quad still has to show red, so any pending draw that uses this texture must be
    // carried out before its contents change; otherwise both halves would come out blue.
    ASSERT_TRUE(r->UpdateTexture(tex, {0, 0, 1, 1}, blue));
    Quad(45, 0, 45, 160).Draw(*r, tex);
    const Image shot = r->ReadPixels();
    EXPECT_TRUE(Near(shot.Pixel(20, 80), kRed));
    EXPECT_TRUE(Near(shot.Pixel(70, 80), kBlue));
}

TEST_F(SdlRendererTest, SilhouetteIsWhiteWithTheSourceAlphaAndFollowsUpdates) {
    Image source(2, 1);
    source.SetPixel(0, 0, {10, 200, 30, 255});
    // Red with zero alpha: the silhouette must keep the alpha and stay invisible here, so the
    // background shows through instead of white.
    source.SetPixel(1, 0, {90, 0, 0, 0});
    const TextureId tex = render_test::Upload(*r, source);
    const TextureId white = r->SilhouetteOf(tex);
    ASSERT_NE(white, 0u);
    ASSERT_NE(white, tex);
    EXPECT_EQ(r->SilhouetteOf(tex), white);  // made once

    r->BeginFrame(Color::FromHex(0x404040));
    Quad(0, 0, 90, 80).Draw(*r, white);
    const std::array<uint8_t, 8> swapped{0, 0, 0, 0, 5, 5, 5, 255};
    ASSERT_TRUE(r->UpdateTexture(tex, {0, 0, 2, 1}, swapped));
    // The silhouette is requested again after the update instead of reusing the earlier handle, so
    // the test does not depend on when it is refreshed. The quad drawn before the update must keep
    // the old alpha.
    Quad(0, 80, 90, 80).Draw(*r, r->SilhouetteOf(tex));
    const Image shot = r->ReadPixels();
    EXPECT_TRUE(Near(shot.Pixel(20, 40), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(shot.Pixel(70, 40), {0x40, 0x40, 0x40, 255}));
    EXPECT_TRUE(Near(shot.Pixel(20, 120), {0x40, 0x40, 0x40, 255}));
    EXPECT_TRUE(Near(shot.Pixel(70, 120), {255, 255, 255, 255}));

    r->DestroyTexture(tex);
    // The handle dies with the source texture although nobody destroyed it directly, so callers
    // must not hold on to it longer than the source. An unknown handle reports an empty size.
    EXPECT_EQ(r->TextureSize(white), (PixelSize{}));  // released with its source
}

TEST_F(SdlRendererTest, OutputIsByteIdenticalFromRunToRun) {
    auto draw = [](SdlRenderer& renderer) {
        const TextureId tex = render_test::Upload(renderer, render_test::Quadrants());
        renderer.BeginFrame(Color::FromHex(0x336699));
        for (int i = 0; i < 12; ++i) {
            // Fractional sizes, a skewed corner, partial alpha and alternating textures and blend
            // modes bring in rounding and batch changes, where two runs would be likeliest to
            // differ. The largest colour and alpha values are 220 and 210, so no byte wraps.
            Quad q(float(i * 7), float(i * 11), 23.5f, 17.25f, {uint8_t(i * 20), 200, 255, uint8_t(100 + i * 10)});
            q.vertices[2].position.x += 9;  // not axis-aligned
            q.Draw(renderer, i % 2 ? tex : 0, i % 3 ? BlendMode::Normal : BlendMode::Additive);
        }
        return renderer.ReadPixels();
    };
    auto other = render_test::Offscreen(90, 160);
    // Two separate renderers draw the same list, and the result must match exactly; the small
    // tolerance used for the other pixel checks is not allowed here.
    const auto diff = Image::Compare(draw(*r), draw(*other));
    EXPECT_TRUE(diff.sameSize);
    EXPECT_EQ(diff.maxChannelDiff, 0);
}

TEST_F(SdlRendererTest, BadRequestsAreLoggedAndRefused) {
    LogCapture log;
    const TextureId tex = r->CreateTexture(4, 4, TextureFormat::RGBA8);
    const std::vector<uint8_t> pixels(4 * 4 * 4, 255);
    // The rectangle starts at 2 and is 4 wide, so it would end at 6 in a texture of 4.
    EXPECT_FALSE(r->UpdateTexture(tex, {2, 2, 4, 4}, pixels));               // leaves the texture
    EXPECT_FALSE(r->UpdateTexture(tex, {0, 0, 4, 4}, {pixels.data(), 10}));  // short of data
    EXPECT_FALSE(r->UpdateTexture(999, {0, 0, 1, 1}, pixels));               // unknown
    EXPECT_EQ(r->CreateTexture(0, 5, TextureFormat::RGBA8), 0u);
    EXPECT_EQ(r->LoadTexture("/no/such/file.png"), 0u);
    EXPECT_EQ(r->SilhouetteOf(999), 0u);

    r->BeginFrame(Color::Black());
    const std::array<Vertex, 3> tri{};
    // Three vertices allow indices 0 to 2, so 3 is the first one out of range.
    const std::array<uint32_t, 3> beyond{0, 1, 3};
    r->DrawGeometry(0, tri, beyond);
    // Two indices do not make a whole triangle, even though both are in range.
    const std::array<uint32_t, 2> partial{0, 1};
    r->DrawGeometry(0, tri, partial);
    r->EndFrame();
    EXPECT_EQ(log.errors.size(), 7u);
}

TEST(SdlRendererLetterbox, ViewportIsCentredAtTheGameAspect) {
    struct Case {
        PixelSize output;
        IntRect viewport;
    };
    // The wider case gives 1080 * 9 / 16 = 607.5, rounded to 608, with bars of (1920 - 608) / 2 =
    // 656. The taller one gives 540 * 16 / 9 = 960, with bars of 120. At 541 wide there is one
    // spare pixel, and its half rounds down to an offset of 0.
    for (const Case& c : {Case{{1080, 1920}, {0, 0, 1080, 1920}}, Case{{1920, 1080}, {656, 0, 608, 1080}},
                          Case{{540, 1200}, {0, 120, 540, 960}}, Case{{541, 960}, {0, 0, 540, 960}}}) {
        EXPECT_EQ(LetterboxViewport(c.output, 9.f / 16.f), c.viewport)
            << c.output.width << "x" << c.output.height;
    }
}

TEST(SdlRendererLetterbox, OffscreenOutputOfAnotherAspectDrawsInsideTheBars) {
    auto r = SdlRenderer::CreateOffscreen({200, 160}, 9.f / 16.f);
    ASSERT_TRUE(r);
    r->BeginFrame(Color::White());
    // A height of 160 allows a width of 90, and (200 - 90) / 2 = 55 remains on each side.
    EXPECT_EQ(r->Viewport(), (IntRect{55, 0, 90, 160}));
    Quad(0, 0, 10, 10, kRed).Draw(*r);  // viewport coordinates: the viewport's corner
    const Image shot = r->ReadPixels();
    // The picture read back covers the viewport alone, not the 200 pixel output, so sample
    // positions need no offset for the bars.
    EXPECT_EQ(shot.width(), 90);
    EXPECT_TRUE(Near(shot.Pixel(5, 5), kRed));
    EXPECT_TRUE(Near(shot.Pixel(50, 50), {255, 255, 255, 255}));
    // A pointer at the viewport's bottom-left corner is screen (0, 0); y grows upwards.
    EXPECT_EQ(r->WindowToScreen({55, 160}), (Vec2{0, 0}));
    // The window's x loses the 55 pixel bar and y is turned over: 145 - 55 = 90 and 160 - 0 = 160.
    EXPECT_EQ(r->WindowToScreen({145, 0}), (Vec2{90, 160}));
}

// Start-up decodes the atlas before there is a renderer and hands the picture over: it
// draws as the same picture whether uploaded at once or through the generic update path.
TEST_F(SdlRendererTest, APictureDecodedBeforehandDrawsAsItself) {
    const Image picture = render_test::Quadrants();
    struct Way {
        const char* name;
        TextureId (*load)(SdlRenderer&, const Image&);
    };
    // The first way calls the SDL renderer's own overload. The second goes through a helper that
    // names the base class in the call, which bypasses the override and runs the generic version.
    for (const Way way : {Way{"one upload", [](SdlRenderer& r, const Image& p) { return r.LoadTexture(p); }},
                          Way{"blank then update", [](SdlRenderer& r, const Image& p) { return render_test::Upload(r, p); }}}) {
        SCOPED_TRACE(way.name);
        const TextureId tex = way.load(*r, picture);
        ASSERT_NE(tex, 0u);
        EXPECT_EQ(r->TextureSize(tex).width, picture.width());
        EXPECT_EQ(r->TextureSize(tex).height, picture.height());
        r->BeginFrame(Color::Black());
        Quad(40, 80, 40, 40).Draw(*r, tex);
        const Image shot = r->ReadPixels();
        r->EndFrame();
        EXPECT_TRUE(Near(shot.Pixel(50, 90), kRed));
        EXPECT_TRUE(Near(shot.Pixel(70, 90), kGreen));
        EXPECT_TRUE(Near(shot.Pixel(50, 110), kBlue));
        EXPECT_TRUE(Near(shot.Pixel(70, 110), {255, 255, 0, 255}));
        // Both ways share one renderer, so the texture is released before the next one loads its
        // own.
        r->DestroyTexture(tex);
    }
}
