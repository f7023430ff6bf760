// A scrolling texture rectangle: each copy of the sprite its own quad, inside the sprite's
// part of its texture.
#include "platform/ui/UiImage.h"

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "platform/text/RecordingRenderer.h"

namespace {

using engine::Rect;

// `quads` is the number of sprite copies that `uvRect` touches: columns times rows, cut at whole
// numbers.
struct UvCase {
    const char* name;
    Rect uvRect;
    size_t quads;
};

// A 200 x 100 image at viewport x 400..600, y 1370..1470 showing the sprite (64, 0, 64, 32)
// of a 256 x 256 texture: u 0.25..0.5, v 0..0.125.
class UvRectTest : public UiFixture, public ::testing::WithParamInterface<UvCase> {
protected:
    UvRectTest() {
        image = Panel("Stripes", {500, 500}, {200, 100}).GetComponent<engine::UiImage>();
        texture = renderer.CreateTexture(256, 256, engine::TextureFormat::RGBA8);
        image->sprite = engine::Sprite::WholeTexture(texture, {256, 256});
        // The sprite fills only part of its texture, so texture wrapping cannot repeat it. Each
        // copy needs its own quad with coordinates held inside this rectangle.
        image->sprite.rect = {64, 0, 64, 32};
    }
    // All copies must arrive in a single draw. The result refers into the renderer's own list, so
    // read it before the renderer records or forgets anything else.
    const RecordingRenderer::Draw& DrawOnce() {
        renderer.Forget();
        renderer.BeginFrame(engine::Color::Black());
        ui.Draw(scene, renderer);
        EXPECT_EQ(renderer.draws.size(), 1u);
        return renderer.draws.front();
    }

    RecordingRenderer renderer;
    engine::UiImage* image = nullptr;
    engine::TextureId texture = 0;
};

// Rounds down rather than towards zero, so negative scrolls wrap the same way as positive ones:
// -0.75 gives 0.25 and -3.5 gives 0.5.
double Fraction(double x) {
    return x - std::floor(x);
}

TEST_P(UvRectTest, CopiesTileTheImageAndShowTheRightPartOfTheSprite) {
    const Rect uv = GetParam().uvRect;
    image->uvRect = uv;
    const auto& draw = DrawOnce();
    EXPECT_EQ(draw.texture, texture);
    // Four corners and two triangles per quad. These stop the test on a mismatch because the loop
    // below indexes by the expected count.
    ASSERT_EQ(draw.vertices.size(), 4 * GetParam().quads);
    ASSERT_EQ(draw.indices.size(), 6 * GetParam().quads);
    double area = 0;
    for (size_t q = 0; q < GetParam().quads; ++q) {
        const engine::Vertex* v = &draw.vertices[4 * q];
        engine::Vec2 position{0, 0}, texel{0, 0};
        for (int k = 0; k < 4; ++k) {
            EXPECT_GE(v[k].position.x, 400 - 1e-3f);
            EXPECT_LE(v[k].position.x, 600 + 1e-3f);
            EXPECT_GE(v[k].position.y, 1370 - 1e-3f);
            EXPECT_LE(v[k].position.y, 1470 + 1e-3f);
            EXPECT_GE(v[k].uv.x, 0.25f - 1e-5f) << "left the sprite, into its atlas neighbours";
            EXPECT_LE(v[k].uv.x, 0.5f + 1e-5f);
            EXPECT_GE(v[k].uv.y, -1e-5f);
            EXPECT_LE(v[k].uv.y, 0.125f + 1e-5f);
            // A quarter of each corner adds up to the quad's middle, which lies away from the cuts
            // where the wrapped fraction jumps between 0 and 1.
            position = position + v[k].position * 0.25f;
            texel = texel + v[k].uv * 0.25f;
        }
        // Corners 0 and 2 are diagonal, so this is the quad's signed area. With "Offset" the cut
        // at u = 1 gives widths 150 and 50, and 15000 + 5000 makes the full 20000.
        area += double(v[2].position.x - v[0].position.x) * double(v[0].position.y - v[2].position.y);
        // At the quad's middle the texture coordinate is the uvRect's, wrapped into the sprite.
        const double fx = uv.x + (position.x - 400) / 200.0 * uv.width;
        // Viewport y grows downwards while `uvRect` y grows upwards, so the height is taken from
        // the bottom edge at 1470. The sprite's bottom is at v 0.125, hence the subtraction below.
        const double fy = uv.y + (1470 - position.y) / 100.0 * uv.height;
        EXPECT_NEAR(texel.x, 0.25 + Fraction(fx) * 0.25, 1e-4) << "quad " << q;
        EXPECT_NEAR(texel.y, 0.125 - Fraction(fy) * 0.125, 1e-4) << "quad " << q;
    }
    EXPECT_NEAR(std::abs(area), 200.0 * 100.0, 0.5) << "the quads cover the image once";
}

// "LongScrolled" spans 1000.25..1001.25 across and -3.5..-2.5 upwards, each crossing one whole
// number, so 2 x 2 = 4. "Whole" ends exactly on 1 and must not start a second copy.
INSTANTIATE_TEST_SUITE_P(
    Cases, UvRectTest,
    ::testing::Values(UvCase{"Whole", {0, 0, 1, 1}, 1}, UvCase{"Offset", {0.25f, 0, 1, 1}, 2},
                      UvCase{"TwiceAcrossHalfUp", {0, 0.5f, 2, 1}, 4},
                      UvCase{"LongScrolled", {1000.25f, -3.5f, 1, 1}, 4},
                      UvCase{"Negative", {-0.75f, 0, 1.5f, 1}, 2}, UvCase{"Mirrored", {0.5f, 0, -1, 1}, 2},
                      UvCase{"Partial", {0.1f, 0.2f, 0.5f, 0.5f}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class UiImageTest : public UiFixture {};

TEST_F(UiImageTest, AHugeOrBrokenUvRectDrawsABoundedNumberOfQuads) {
    RecordingRenderer renderer;
    auto* image = Panel("Stripes", {500, 500}, {200, 100}).GetComponent<engine::UiImage>();
    image->sprite = engine::Sprite::WholeTexture(renderer.CreateTexture(16, 16, engine::TextureFormat::RGBA8), {16, 16});
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Rect uv : {Rect{0, 0, 1e9f, 1}, Rect{0, 0, 1e9f, -1e9f}, Rect{nan, nan, nan, nan},
                          Rect{0, 0, std::numeric_limits<float>::infinity(), 0}}) {
        // The repeat limit holds on each axis, so the worst case is limit x limit quads. Even NaN
        // and infinity must still give one draw with finite vertices.
        image->uvRect = uv;
        renderer.Forget();
        ui.Draw(scene, renderer);
        ASSERT_EQ(renderer.draws.size(), 1u);
        const size_t limit = engine::UiImage::kMaxUvRepeats;
        EXPECT_LE(renderer.draws[0].vertices.size(), 4 * limit * limit);
        for (const auto& v : renderer.draws[0].vertices) {
            EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
            EXPECT_TRUE(std::isfinite(v.uv.x) && std::isfinite(v.uv.y));
        }
    }
}

}  // namespace
