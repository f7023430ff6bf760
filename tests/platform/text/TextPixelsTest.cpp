/*
 * Draws text requests with an offscreen software renderer and checks the pixels read back: outline
 * colours, the bounds of a wrapped paragraph, and fading by alpha. The fixture makes a fresh
 * renderer after the base set-up, and Render takes a request through one complete frame on a grey
 * background. The first two tests also lay out the same request and hold the picture against the
 * resulting mesh, while the last compares two pictures that differ in alpha alone.
 */
#include <algorithm>
#include <cstdlib>

#include "TextFixture.h"
#include "platform/render/SdlRenderer.h"

namespace {

// Text drawn by the software renderer: what a player sees, pixel by pixel.
class TextPixelsTest : public TextFixture {
protected:
    void SetUp() override {
        TextFixture::SetUp();
        renderer = engine::SdlRenderer::CreateOffscreen({kWidth, kHeight}, float(kWidth) / float(kHeight));
        ASSERT_TRUE(renderer);
    }
    // Runs before the fixture's members are destroyed, so the text system lets go of its textures
    // while the renderer still exists.
    void TearDown() override { text->ReleaseTextures(); }

    // Draws the request at `at` over grey and returns the picture; written under the build
    // folder for a person to look at.
    engine::Image Render(const engine::TextRequest& request, engine::Vec2 at, float alpha, const char* name) {
        renderer->BeginFrame(kGrey);
        text->Draw(*renderer, request, at, 1, alpha);
        // Read before EndFrame, while the frame just drawn is still the current one.
        engine::Image image = renderer->ReadPixels();
        renderer->EndFrame();
        // Without the variable no file is written; the checks use the returned image and do not
        // depend on it.
        if (const char* build = std::getenv("FORGE_BUILD_DIR"))
            image.SavePng(std::string(build) + "/text-" + name + ".png");
        return image;
    }

    static constexpr int kWidth = 320, kHeight = 160;
    // Half grey reads back as 128 (0.5 * 255 = 127.5, rounded up), the value the tests take as
    // background. Changing it means changing those comparisons too.
    static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
    std::unique_ptr<engine::SdlRenderer> renderer;
};

TEST_F(TextPixelsTest, OutlinedLabelShowsWhiteFaceBlackRimAndNothingOutsideItsGlyphs) {
    auto request = Request("<color=#FFFFFF>آهنگر</color> 12", 48);
    request.style = engine::TextStyle::BlackOutlineShadow(48);
    const engine::Vec2 at{40, 30};
    const auto image = Render(request, at, 1, "outline");
    ASSERT_EQ(image.width(), kWidth);
    const auto mesh = text->Layout(request);

    int white = 0, black = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const auto p = image.Pixel(x, y);
            if (p.r > 240 && p.g > 240) ++white;
            if (p.r < 20) ++black;
            if (p.r == 128 && p.g == 128) continue;  // background
            // Any ink lies on some quad.
            const bool covered = std::any_of(mesh->quads.begin(), mesh->quads.end(), [&](const auto& q) {
                // Quads are relative to the drawing position, so `at` is added, with one pixel of
                // slack per side. A quad at x 10, 5 wide, drawn at x 40 spans 50 to 55 and accepts
                // pixels 49 to 56.
                return x + 1 >= q.dest.x + at.x && x <= q.dest.x + q.dest.width + at.x + 1 &&
                       y + 1 >= q.dest.y + at.y && y <= q.dest.y + q.dest.height + at.y + 1;
            });
            ASSERT_TRUE(covered) << x << "," << y;
        }
    EXPECT_GT(white, 200);
    EXPECT_GT(black, 200);
}

TEST_F(TextPixelsTest, AWrappedParagraphInksOnlyItsBox) {
    auto request = Request("آهنگر پیر هر روز <color=#FFD700>۳ شمشیر</color> تازه می‌سازد و به 12 جنگجو می‌فروشد", 24);
    request.box = {200, 154};
    request.vAlign = engine::VAlign::Middle;
    const engine::Vec2 at{60, 3};
    const auto image = Render(request, at, 1, "wrapped");
    // Guards the premise: with fewer than three lines the text would not have wrapped enough to
    // test the box.
    ASSERT_GE(text->Layout(request)->lines.size(), 3u);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const auto p = image.Pixel(x, y);
            if (p.r == 128 && p.g == 128 && p.b == 128) continue;
            ++ink;
            // Two pixels of slack at the sides, none above or below: x from 58 to 261 and y from 3
            // to 156.
            EXPECT_TRUE(x >= at.x - 2 && x < at.x + request.box.x + 2 && y >= at.y && y < at.y + request.box.y)
                << x << "," << y;
        }
    EXPECT_GT(ink, 500);
}

TEST_F(TextPixelsTest, AlphaFadesTheTextTowardTheBackground) {
    // Letters that do not join: where joined letters overlap, a faded label is a little
    // brighter (each glyph is blended on its own), which would blur the measure.
    const auto request = Request("ا د ر", 64);
    const auto full = Render(request, {60, 20}, 1, "opaque");
    const auto half = Render(request, {60, 20}, 0.5f, "half");
    int brightest = 0, halfBrightest = 0;
    for (int y = 0; y < full.height(); ++y)
        for (int x = 0; x < full.width(); ++x) {
            brightest = std::max<int>(brightest, full.Pixel(x, y).r);
            halfBrightest = std::max<int>(halfBrightest, half.Pixel(x, y).r);
        }
    EXPECT_GE(brightest, 250);
    // A fully covered pixel of red 255 at half alpha over 128 gives 383 / 2 = 191 in whole
    // numbers; 187 to 195 pass.
    EXPECT_NEAR(halfBrightest, (128 + 255) / 2, 4);
}

}  // namespace
