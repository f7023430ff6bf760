/*
 * Checks how a canvas scales itself to viewports of different shapes and how the rects placed on
 * it follow. The tests change the viewport, a rect setting or a transform, run a pass with Frame
 * or HitAt, and then read the result in canvas units. Expected rects are x, y, width and height
 * with y growing upwards, and outside the scaling suite they count on a 1080 x 1920 canvas until a
 * test resizes it.
 */
#include "UiFixture.h"
#include "support/CaseName.h"

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

namespace {

class CanvasTest : public UiFixture {};

// scale is viewport pixels per canvas unit, and size is the viewport divided by it. A match of 0
// fits the width to 1080 and 1 fits the height to 1920: 1080 x 2160 at match 1 gives 2160 / 1920 =
// 1.125, so the canvas is 1080 / 1.125 = 960 wide.
struct ScaleCase {
    Vec2 viewport;
    float match;
    float scale;
    Vec2 size;
};
class CanvasScaleTest : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaleTest, FitsTheReferenceResolution) {
    const ScaleCase& c = GetParam();
    canvas->matchWidthOrHeight = c.match;
    input.SetViewportSize(c.viewport);
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5);
    EXPECT_NEAR(canvas->size().x, c.size.x, 0.01);
    EXPECT_NEAR(canvas->size().y, c.size.y, 0.01);
    // The canvas object sits at the area's centre, so scene positions are canvas units.
    EXPECT_NEAR(canvasObject->transform().position().x, c.size.x / 2, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Viewports, CanvasScaleTest,
                         ::testing::Values(ScaleCase{{1080, 1920}, 0, 1, {1080, 1920}},
                                           ScaleCase{{540, 960}, 0, 0.5f, {1080, 1920}},
                                           ScaleCase{{1080, 2160}, 0, 1, {1080, 2160}},
                                           ScaleCase{{1080, 2160}, 1, 1.125f, {960, 1920}},
                                           // Half-way in logarithms: sqrt(1 * 1.125).
                                           ScaleCase{{1080, 2160}, 0.5f, 1.0606602f, {1018.23f, 2036.47f}}),
                         [](const auto& info) {
                             const ScaleCase& c = info.param;
                             return support::CaseName(info.index,
                                                      std::to_string(int(c.viewport.x)) + "x" +
                                                          std::to_string(int(c.viewport.y)) + " match " +
                                                          std::to_string(int(c.match * 100)) + " percent");
                         });

TEST_F(CanvasTest, AnchoredObjectsFollowTheCanvasEdges) {
    auto& bar = canvasObject->CreateChild("TopBar");
    auto& rt = RectTransform::Of(bar);
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({-40, 200});  // 20 in from each side
    // With the pivot on the top edge, this puts the bar's top at 1920 - 10 = 1910 and its bottom
    // 200 lower at 1710.
    rt.SetAnchoredPosition({0, -10});
    Frame();
    EXPECT_EQ(rt.WorldRect(), (Rect{20, 1920 - 210, 1040, 200}));
    input.SetViewportSize({1080, 2160});  // a taller phone
    Frame();
    EXPECT_EQ(rt.WorldRect(), (Rect{20, 2160 - 210, 1040, 200}));
}

TEST_F(CanvasTest, PointerPixelsAreScaledToCanvasUnits) {
    auto& panel = Panel("Panel", {900, 300}, {200, 200});
    input.SetViewportSize({540, 960});
    // At half scale a pixel is two units, so (450, 150) is the panel's centre (900, 300).
    EXPECT_EQ(HitAt({450, 150}), panel.GetComponent<engine::UiImage>());
    EXPECT_EQ(HitAt({900, 300}), nullptr) << "those pixels are off the viewport's panel";
}

TEST_F(CanvasTest, ATransformMoveIsKeptAsAnAnchoredMove) {
    auto& o = Box("Moved", {100, 100}, {50, 50});
    auto& rt = RectTransform::Of(o);
    o.transform().localPosition.x += 30;  // as an animation or a flying icon does
    Frame();
    // The shift must end up in the anchored position, 100 + 30 = 130, or the next pass would put
    // the object back.
    EXPECT_EQ(rt.anchoredPosition(), (Vec2{130, 100}));
    EXPECT_EQ(rt.WorldRect(), (Rect{105, 75, 50, 50}));
    o.transform().SetPosition({500, 500, 0});
    Frame();
    EXPECT_EQ(rt.WorldRect(), (Rect{475, 475, 50, 50}));
}

TEST_F(CanvasTest, StretchedChildrenFollowTheirParentsSize) {
    auto& parent = Box("Parent", {540, 960}, {400, 300});
    auto& child = parent.CreateChild("Inset");
    auto& rt = RectTransform::Of(child);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({-20, -20});
    Frame();
    // The delta is added to the parent's 400 x 300, leaving 380 x 280 centred in it: the left edge
    // is 540 - 200 + 10 = 350.
    EXPECT_EQ(rt.WorldRect(), (Rect{350, 820, 380, 280}));
    RectTransform::Of(parent).SetSizeDelta({600, 300});
    Frame();
    EXPECT_EQ(rt.WorldRect(), (Rect{250, 820, 580, 280}));
}

}  // namespace
