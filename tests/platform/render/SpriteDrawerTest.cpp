#include "platform/render/SpriteDrawer.h"

#include <gtest/gtest.h>

#include <vector>

#include "RenderTestSupport.h"

using namespace engine;
using render_test::Near;

namespace {

constexpr Rgba8 kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kYellow{255, 255, 0, 255};
constexpr Rgba8 kGrey{100, 100, 100, 255}, kWhite{255, 255, 255, 255};

struct Sample {
    int x, y;
    Rgba8 expected;
};

// A 40x40 sprite of four colour quadrants (red top-left, green top-right, blue bottom-left,
// yellow bottom-right), pivot in the centre, drawn at the middle of a 100x100 grey viewport.
// Local units are pixels, y up.
struct Case {
    const char* name;
    SpriteStyle style;
    float rotation = 0;
    float scale = 1;
    std::vector<Sample> samples;
};

SpriteStyle Fill(FillMethod method, float amount, bool clockwise = true, bool fromEnd = false) {
    SpriteStyle s;
    s.fill = {method, amount, fromEnd, 90, clockwise};
    return s;
}

SpriteStyle With(Color color, float flash = 0, bool flipX = false, bool flipY = false) {
    SpriteStyle s;
    s.color = color;
    s.flash = flash;
    s.flipX = flipX;
    s.flipY = flipY;
    return s;
}

// Sample points: the middle of each quadrant on screen, and one outside the sprite.
constexpr int kL = 40, kR = 60, kT = 40, kB = 60;

}  // namespace

TEST(SpriteDrawerTest, EffectsOnAKnownSpriteGiveTheExpectedPixels) {
    const std::vector<Case> cases = {
        {"plain", {}, 0, 1, {{kL, kT, kRed}, {kR, kT, kGreen}, {kL, kB, kBlue}, {kR, kB, kYellow}, {10, 10, kGrey}}},
        {"tint", With({0.5f, 1, 1, 1}), 0, 1, {{kL, kT, {128, 0, 0, 255}}, {kR, kB, {128, 255, 0, 255}}}},
        {"alpha", With({1, 1, 1, 0.5f}), 0, 1, {{kL, kT, {178, 50, 50, 255}}, {kL, kB, {50, 50, 178, 255}}}},
        {"flipX", With(Color::White(), 0, true), 0, 1, {{kL, kT, kGreen}, {kR, kT, kRed}, {kL, kB, kYellow}}},
        {"flipY", With(Color::White(), 0, false, true), 0, 1, {{kL, kT, kBlue}, {kL, kB, kRed}}},
        {"flipXY", With(Color::White(), 0, true, true), 0, 1, {{kL, kT, kYellow}, {kR, kB, kRed}}},
        // 90 degrees counter-clockwise: the top-left quadrant turns to the bottom-left.
        {"rotate90", {}, 90.5f, 1, {{kL, kB, kRed}, {kL, kT, kGreen}, {kR, kB, kBlue}, {kR, kT, kYellow}}},
        // 20x20 about the centre: pixels 40..59 are covered, 38 and 61 are not.
        {"scaleHalf", {}, 0, 0.5f, {{45, 45, kRed}, {55, 55, kYellow}, {38, 38, kGrey}, {61, 61, kGrey}}},
        {"flash1", With(Color::White(), 1), 0, 1, {{kL, kT, kWhite}, {kR, kT, kWhite}, {kR, kB, kWhite}, {10, 10, kGrey}}},
        {"flashHalf", With(Color::White(), 0.5f), 0, 1, {{kL, kT, {255, 128, 128, 255}}, {kL, kB, {128, 128, 255, 255}}}},
        {"flashHalfAlpha", With({1, 1, 1, 0.5f}, 1), 0, 1, {{kL, kT, {178, 178, 178, 255}}}},
        // Radial fills grow clockwise from the top unless told otherwise.
        {"radial25", Fill(FillMethod::Radial360, 0.25f), 0, 1,
         {{kR, kT, kGreen}, {kL, kT, kGrey}, {kL, kB, kGrey}, {kR, kB, kGrey}}},
        {"radial50", Fill(FillMethod::Radial360, 0.5f), 0, 1,
         {{kR, kT, kGreen}, {kR, kB, kYellow}, {kL, kT, kGrey}, {kL, kB, kGrey}}},
        {"radial25ccw", Fill(FillMethod::Radial360, 0.25f, false), 0, 1,
         {{kL, kT, kRed}, {kR, kT, kGrey}, {kL, kB, kGrey}}},
        // An eighth: the slice from 12 o'clock to the top-right corner.
        {"radial125", Fill(FillMethod::Radial360, 0.125f), 0, 1, {{55, 35, kGreen}, {65, 45, kGrey}, {45, 35, kGrey}}},
        {"radial0", Fill(FillMethod::Radial360, 0), 0, 1, {{kL, kT, kGrey}, {kR, kT, kGrey}}},
        {"radial100", Fill(FillMethod::Radial360, 1), 0, 1, {{kL, kT, kRed}, {kR, kB, kYellow}}},
        {"horizontalHalf", Fill(FillMethod::Horizontal, 0.5f), 0, 1, {{kL, kT, kRed}, {kL, kB, kBlue}, {kR, kT, kGrey}}},
        {"horizontalFromEnd", Fill(FillMethod::Horizontal, 0.5f, true, true), 0, 1, {{kR, kT, kGreen}, {kL, kT, kGrey}}},
        {"verticalHalf", Fill(FillMethod::Vertical, 0.5f), 0, 1, {{kL, kB, kBlue}, {kR, kB, kYellow}, {kL, kT, kGrey}}},
        {"verticalFromEnd", Fill(FillMethod::Vertical, 0.5f, true, true), 0, 1, {{kL, kT, kRed}, {kL, kB, kGrey}}},
    };

    auto renderer = render_test::Offscreen(100, 100);
    const Image quadrants = render_test::Quadrants();
    const Sprite sprite = Sprite::WholeTexture(render_test::Upload(*renderer, quadrants), {4, 4});
    const Affine2 toScreen{1, 0, 0, -1, 50, 50};  // y up, origin at the viewport's centre
    SpriteDrawer drawer;
    for (const Case& c : cases) {
        renderer->BeginFrame(Color::FromHex(0x646464));
        const Affine2 world = Affine2::Rotation(c.rotation) * Affine2::Scale({c.scale, c.scale});
        drawer.Draw(*renderer, sprite, sprite.LocalRect({40, 40}), toScreen * world, c.style);
        const Image shot = renderer->ReadPixels();
        renderer->EndFrame();
        for (const Sample& s : c.samples)
            EXPECT_TRUE(Near(shot.Pixel(s.x, s.y), s.expected, 3)) << c.name << " at " << s.x << "," << s.y;
    }
}

TEST(SpriteDrawerTest, NineSliceKeepsBordersAtTheirSizeAndMirrorsWithFlip) {
    // 3x3 picture: red corners, green edges... except the left edge (blue), white centre.
    Image picture(3, 3, {0, 255, 0, 255});
    for (int y : {0, 2})
        for (int x : {0, 2}) picture.SetPixel(x, y, {255, 0, 0, 255});
    picture.SetPixel(0, 1, {0, 0, 255, 255});
    picture.SetPixel(1, 1, {255, 255, 255, 255});
    auto renderer = render_test::Offscreen(100, 100);
    Sprite sprite = Sprite::WholeTexture(render_test::Upload(*renderer, picture), {3, 3});
    sprite.border = {1, 1, 1, 1};
    const Affine2 toScreen{1, 0, 0, -1, 50, 50};
    SpriteDrawer drawer;

    struct SliceCase {
        const char* name;
        float sliceScale;
        bool flipX;
        std::vector<Sample> samples;
    };
    // A 60x60 rect from 20 to 80; borders of 5 px (scale 5) or stretched thirds (not sliced).
    const std::vector<SliceCase> cases = {
        {"sliced", 5, false, {{22, 22, kRed}, {50, 22, kGreen}, {22, 50, kBlue}, {30, 30, kWhite}, {77, 50, kGreen}}},
        {"slicedFlipX", 5, true, {{77, 50, kBlue}, {22, 50, kGreen}, {30, 30, kWhite}}},
        {"stretched", 0, false, {{30, 30, kRed}, {50, 50, kWhite}}},
        // Borders wider than the rect shrink together: 60 px wide, borders 2 x 40 -> 30 each.
        {"bordersShrink", 40, false, {{25, 25, kRed}, {75, 75, kRed}, {25, 50, kRed}}},
    };
    for (const SliceCase& c : cases) {
        SpriteStyle style;
        style.sliceScale = c.sliceScale;
        style.flipX = c.flipX;
        renderer->BeginFrame(Color::Black());
        drawer.Draw(*renderer, sprite, sprite.LocalRect({60, 60}), toScreen, style);
        const Image shot = renderer->ReadPixels();
        for (const Sample& s : c.samples)
            EXPECT_TRUE(Near(shot.Pixel(s.x, s.y), s.expected, 3)) << c.name << " at " << s.x << "," << s.y;
    }
}

TEST(SpriteDrawerTest, AnInvisibleOrEmptySpriteDrawsNothing) {
    auto renderer = render_test::Offscreen(20, 20);
    SpriteDrawer drawer;
    renderer->BeginFrame(Color::Black());
    drawer.Draw(*renderer, Sprite{}, {-5, -5, 10, 10}, {}, {});  // no texture: "none"
    const Sprite white = Sprite::WholeTexture(render_test::Upload(*renderer, Image(1, 1, kWhite)), {1, 1});
    drawer.Draw(*renderer, white, {-5, -5, 10, 10}, Affine2::Translation({10, 10}), With({1, 1, 1, 0}));
    drawer.Draw(*renderer, white, {-5, -5, 0, 10}, Affine2::Translation({10, 10}), {});
    const Image shot = renderer->ReadPixels();
    EXPECT_TRUE(Near(shot.Pixel(10, 10), {0, 0, 0, 255}));
}
