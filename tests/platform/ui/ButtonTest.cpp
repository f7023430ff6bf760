/*
 * Drives a button with simulated pointer input and counts its clicks. The fixture puts one button
 * on the canvas with a listener that raises the counter; the tests then press, move and release at
 * a point inside or outside it, sometimes changing its state in between. They cover when a press
 * becomes a click, what cancels it, how the tint follows, and how listeners may change during a
 * call.
 */
#include "platform/ui/Button.h"

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"

using engine::Button;
using engine::Vec2;

namespace {

class ButtonTest : public UiFixture {
protected:
    ButtonTest() {
        // Centred on (500, 500), the panel covers 400..600 by 450..550, so (520, 510) lies on it
        // and (900, 900) does not.
        auto& o = Panel("Button", {500, 500}, {200, 100});
        button = &o.AddComponent<Button>();
        button->onClick.Add([this] { ++clicks; });
    }
    static constexpr Vec2 inside{520, 510};
    static constexpr Vec2 outside{900, 900};
    Button* button;
    int clicks = 0;
};

TEST_F(ButtonTest, ClicksOnlyWhenReleasedInsideAfterAPressInside) {
    Down(inside);
    EXPECT_EQ(clicks, 0) << "the press alone must not click";
    EXPECT_TRUE(button->isPressed());
    Up(inside);
    EXPECT_EQ(clicks, 1);

    Down(inside);
    Move(outside);
    Up(outside);
    EXPECT_EQ(clicks, 1) << "released outside";

    Down(outside);
    Move(inside);
    Up(inside);
    EXPECT_EQ(clicks, 1) << "pressed outside";

    // Out and back in again before the release still counts, as on a phone.
    Down(inside);
    Move(outside);
    Move(inside);
    Up(inside);
    EXPECT_EQ(clicks, 2);
}

TEST_F(ButtonTest, PressAndReleaseInOneFrameClickOnce) {
    // Both events are queued before a single frame runs, as with a very quick tap. The second
    // frame shows that they are not handled again.
    input.PointerDown(inside);
    input.PointerUp(inside);
    Frame();
    EXPECT_EQ(clicks, 1);
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, NoClickWhileNotInteractableOrInANonInteractableGroup) {
    button->SetInteractable(false);
    Tap(inside);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button->state(), Button::State::Disabled);
    EXPECT_EQ(button->targetGraphic()->tint(), button->colors.disabled);
    button->Press();
    EXPECT_EQ(clicks, 0) << "a scripted press obeys the same rule";

    button->SetInteractable(true);
    auto& group = canvasObject->AddComponent<engine::CanvasGroup>();
    group.interactable = false;
    Tap(inside);
    EXPECT_EQ(clicks, 0);
    group.interactable = false;
    group.interactable = true;
    Tap(inside);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, TurningNonInteractableWhileHeldCancelsTheClick) {
    Down(inside);
    button->SetInteractable(false);
    // The frame lets the button notice the change while it is still held. At the release it is
    // interactable again, so the count stays 0 only if the press was dropped in between.
    Frame();
    button->SetInteractable(true);
    Up(inside);
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonTest, HiddenWhileHeldDoesNotClickWhenShownAgain) {
    Down(inside);
    button->gameObject().SetActive(false);
    // The button is visible again by the release, so the press must have been forgotten during
    // this hidden frame.
    Frame();
    button->gameObject().SetActive(true);
    Up(inside);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, PressedTintFollowsThePointerWhileHeld) {
    auto* graphic = button->targetGraphic();
    Down(inside);
    EXPECT_EQ(graphic->tint(), button->colors.pressed);
    Move(outside);
    // The press is still held here: leaving restores the normal tint and coming back restores the
    // pressed one.
    EXPECT_EQ(graphic->tint(), button->colors.normal);
    Move(inside);
    EXPECT_EQ(graphic->tint(), button->colors.pressed);
    Up(inside);
    EXPECT_EQ(graphic->tint(), button->colors.normal);
}

TEST_F(ButtonTest, AClickOnALabelReachesTheButtonAbove) {
    auto& label = Panel("Label", {100, 50}, {100, 50}, &button->gameObject());
    (void)label;
    // The label covers (450..550, 475..525) of the canvas: over the button's own image.
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ListenerRemovedDuringAClickIsNotCalledNextTime) {
    int other = 0;
    // Kept in a named object because Remove needs the same callback that was added.
    engine::Callback<> once([&] { ++other; });
    button->onClick.Add(once);
    // On the first tap `once` has already run when this removes it, so `other` stops at 1. On the
    // second tap it is gone, and removing it again must do no harm.
    button->onClick.Add([&] { button->onClick.Remove(once); });
    Tap(inside);
    Tap(inside);
    EXPECT_EQ(other, 1);
    EXPECT_EQ(clicks, 2);
    // Drops the fixture's own counter as well, so the next tap leaves clicks at 2.
    button->onClick.Clear();
    Tap(inside);
    EXPECT_EQ(clicks, 2);
}

}  // namespace
