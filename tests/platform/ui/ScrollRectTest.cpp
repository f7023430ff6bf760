/*
 * Drags, flicks and wheel turns move a content rect inside a smaller view, and the tests read how
 * far it went. The content hangs from the view's top edge, so its anchored y is the distance
 * scrolled: 0 at the top and 1000 - 600 = 400 at the bottom. Drag leaves the pointer down, so a
 * test can look at the content in mid-drag before it calls Up. Tests that need hard stops choose
 * Clamped; the others run with the default movement type.
 */
#include "platform/ui/ScrollRect.h"

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectMask.h"

using engine::ScrollRect;
using engine::Vec2;

namespace {

// A 400 x 600 view at (300..700, 300..900) over content 1000 tall whose top starts at the
// view's top edge.
class ScrollRectTest : public UiFixture {
protected:
    ScrollRectTest() {
        auto& view = Panel("View", {500, 600}, {400, 600});
        view.AddComponent<engine::RectMask>();
        auto& content = view.CreateChild("Content");
        contentRect = &engine::RectTransform::Of(content);
        // Anchor and pivot both sit at the top centre, which makes the anchored y grow as the
        // content moves up.
        contentRect->SetAnchors({0.5f, 1});
        contentRect->SetPivot({0.5f, 1});
        contentRect->SetSizeDelta({400, 1000});
        contentRect->SetAnchoredPosition({0, 0});
        auto& item = content.CreateChild("Item");
        auto& itemRect = engine::RectTransform::Of(item);
        itemRect.Stretch();
        item.AddComponent<engine::UiImage>();
        scroll = &view.AddComponent<ScrollRect>();
        scroll->content = contentRect;
    }
    float ContentY() const { return contentRect->anchoredPosition().y; }
    // Moves in equal parts, the last ending exactly on the target. The number of steps sets the
    // speed, which matters when the release starts a glide.
    void Drag(Vec2 from, Vec2 to, int steps) {
        Down(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (float(i) / float(steps)));
    }

    engine::RectTransform* contentRect;
    ScrollRect* scroll;
};

TEST_F(ScrollRectTest, ContentFollowsTheDragExactly) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({500, 400}, {500, 650}, 5);
    EXPECT_FLOAT_EQ(ContentY(), 250) << "the content moved with the finger, the threshold included";
    // The position follows from where the drag began: 500 is 100 above the starting 400, so the
    // content goes back from 250 to 100. The 20 sideways are ignored.
    Move({520, 500});
    EXPECT_FLOAT_EQ(ContentY(), 100);
    EXPECT_FLOAT_EQ(contentRect->anchoredPosition().x, 0) << "the horizontal axis is off";
    Up({520, 500});
}

// A wheel turned over the list scrolls it a line a notch, held inside the view; over
// anything else it scrolls nothing.
TEST_F(ScrollRectTest, TheMouseWheelScrollsTheListUnderThePointerAndStopsAtItsEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    input.Wheel({500, 600}, -1);  // down: what lies below comes into view
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), ScrollRect::WheelLine);
    // Ten more notches ask for more than the 400 there is to scroll, so the stop is reached.
    input.Wheel({500, 600}, -10);
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), 400) << "no further than the content's bottom edge";
    input.Wheel({900, 1500}, 2);  // outside the view
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), 400);
    input.Wheel({500, 600}, 10);
    Frame();
    EXPECT_FLOAT_EQ(ContentY(), 0) << "back to the top, and no further";
}

TEST_F(ScrollRectTest, ClampedStopsAtBothEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    // Without inertia the content stays where Up leaves it, so the second drag starts from exactly
    // 400.
    scroll->inertia = false;
    Drag({500, 400}, {500, 880}, 4);  // 480 up; only 400 is hidden below the view
    EXPECT_FLOAT_EQ(ContentY(), 400);
    // The normalized position runs against the anchored y: 0 at the bottom, 1 at the top.
    EXPECT_NEAR(scroll->normalizedPosition().y, 0, 1e-4) << "the bottom edge shows";
    Up({500, 880});
    Drag({500, 880}, {500, 300}, 4);  // far down, past the top
    EXPECT_FLOAT_EQ(ContentY(), 0);
    EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4);
    Up({500, 300});
}

TEST_F(ScrollRectTest, ElasticGivesLessPastTheEdgeAndSpringsBack) {
    // The movement type is left at its default here, and the test depends on that being the
    // elastic one.
    scroll->inertia = false;
    Drag({500, 800}, {500, 500}, 4);  // 300 down past the top
    const float pulled = ContentY();
    EXPECT_LT(pulled, 0);
    // Following the finger exactly would give -300, so the value must lie strictly between that
    // and 0.
    EXPECT_GT(pulled, -300) << "pulled past the edge the content lags the finger";
    Up({500, 500});
    for (int i = 0; i < 60; ++i) Frame();
    EXPECT_NEAR(ContentY(), 0, 0.5f);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAfterAFlickAndDecays) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({500, 400}, {500, 600}, 4);  // 50 units a frame
    Up({500, 600});
    // Read after the release and before the next frame, so any further movement is the glide and
    // not the drag.
    const float released = ContentY();
    Frame();
    const float next = ContentY();
    EXPECT_GT(next, released) << "still moving";
    for (int i = 0; i < 240; ++i) Frame();
    // The speed must reach zero itself, not just become small, within these 240 frames.
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0) << "comes to rest";
    EXPECT_LE(ContentY(), 400) << "and never past the end";
}

TEST_F(ScrollRectTest, ADragStartedOnAButtonScrollsAndDoesNotClick) {
    // The button is a child of the content, so it moves along as the list scrolls.
    auto& buttonObject = Panel("Button", {200, 900}, {300, 100}, &contentRect->gameObject());
    auto& button = buttonObject.AddComponent<engine::Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    // The button sits at canvas y 800..900.
    Tap({500, 850});
    // The plain tap shows that the button does react, which gives the unchanged count after the
    // drag its meaning.
    EXPECT_EQ(clicks, 1);
    // The list is at its top, so a downward drag can only pull it past the edge; with Clamped the
    // content would not move and the last check would fail.
    Drag({500, 850}, {500, 700}, 3);
    Up({500, 700});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.isPressed());
    EXPECT_LT(ContentY(), 0) << "the view scrolled instead";
}

}  // namespace
