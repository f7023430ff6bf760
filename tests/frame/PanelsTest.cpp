/*
 * Checks the message box and the behaviour panels inherit from UIBase. The box is shown several
 * times in a row with different actions, and each press must run just those of the latest Show.
 * The panel test wires a root and a close button by hand, lets one frame set the panel up, then
 * closes and reopens it.
 */
#include <gtest/gtest.h>

#include "frame/MessageController.h"
#include "frame/UIBase.h"
#include "frame/FrameFixture.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

class PanelsTest : public frame_test::SceneTest {};

TEST_F(PanelsTest, TheMessageBoxReplacesItsActionsOnEveryShow) {
    MessageController* box = nullptr;
    {
        // The scope ends before the checks, so they look at a box whose construction is over.
        auto scope = scene.Construct();
        box = &MessageController::Build(scene.CreateObject("Canvas"), kit);
    }
    ASSERT_EQ(MessageController::instance(), box);
    EXPECT_FALSE(box->panel->activeSelf()) << "hidden at creation";

    std::vector<std::string> calls;
    // Replaced while still open and never answered, so neither of its actions may run later.
    box->Show("first", [&] { calls.push_back("old submit"); }, true, [&] { calls.push_back("old cancel"); });
    box->Show("پیام", [&] { calls.push_back("submit"); }, true, [&] {
        // Reads the panel's state from inside the action, which is how the test learns whether the
        // hide came before or after it.
        calls.push_back(std::string("cancel, shown ") + (box->panel->activeSelf() ? "yes" : "no"));
    });
    EXPECT_TRUE(box->panel->activeSelf());
    EXPECT_EQ(box->message_txt->text(), "پیام");
    ASSERT_TRUE(box->cancel_btn->gameObject().activeSelf());
    EXPECT_EQ(box->submit_btn->gameObject().Find("Text")->GetComponent<engine::Text>()->text(), "بله");
    box->cancel_btn->Press();
    EXPECT_EQ(calls, std::vector<std::string>{"cancel, shown yes"}) << "the cancel action runs before the hide";
    EXPECT_FALSE(box->panel->activeSelf());

    calls.clear();
    // False as the third argument keeps the box open after submit; the last Show leaves the
    // argument out and the box hides.
    box->Show("بدون انصراف", [&] { calls.push_back("kept open"); }, false);
    EXPECT_FALSE(box->cancel_btn->gameObject().activeSelf());
    auto submitLabel = [&] {
        return box->submit_btn->gameObject().Find("Text")->GetComponent<engine::Text>()->text();
    };
    EXPECT_EQ(submitLabel(), "باشه") << "a notice alone is acknowledged, not answered yes";
    box->submit_btn->Press();
    EXPECT_EQ(calls, std::vector<std::string>{"kept open"});
    EXPECT_TRUE(box->panel->activeSelf()) << "submit without hiding";

    box->Show("again", [&] { calls.push_back("hidden"); });
    box->submit_btn->Press();
    EXPECT_FALSE(box->panel->activeSelf());
    EXPECT_EQ(calls.back(), "hidden");
}

// Overrides Start without calling the base: the panel must set itself up all the same.
struct CountingPanel : UIBase {
    int hides = 0;
    int starts = 0;
    // Counts the call and then passes it on; without the base call the root would stay visible.
    void Hide() override {
        ++hides;
        UIBase::Hide();
    }
    void Start() override { ++starts; }
};

TEST_F(PanelsTest, APanelStartsInItsDefaultStateAndItsCloseButtonRunsTheOverride) {
    auto& object = scene.CreateObject("Panel");
    auto& panel = object.AddComponent<CountingPanel>();
    auto& root = object.CreateChild("Root");
    auto& close = kit.MakeButton(root, "Close", "", kit.theme().Color("buttonRed"), {100, 100}, "close");
    int stray = 0;
    // Added before the panel sets itself up, which has to clear it.
    close.onClick.Add([&] { ++stray; });
    // The fields must be filled before the first frame, because that is when the panel applies its
    // default state and wires the close button.
    panel.root = root;
    panel.close_btn = close;
    panel.defaultState = true;
    Frame();
    EXPECT_EQ(panel.starts, 1);
    EXPECT_TRUE(root.activeSelf());

    close.Press();
    // Exactly one: starting shown must not pass through Hide, and the button must reach the
    // override, not UIBase::Hide directly.
    EXPECT_EQ(panel.hides, 1);
    EXPECT_EQ(stray, 0) << "Hide is the close button's only action";
    EXPECT_FALSE(root.activeSelf());
    panel.Show();
    EXPECT_TRUE(root.activeSelf());
}

}  // namespace
