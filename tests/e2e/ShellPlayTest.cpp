// Faults of the shell a new player met: bubbles stacking on a locked button, the layer of
// the bubbles, the back key and the default button, the locked merge tab.
#include "battle/campaign/LevelManager.h"
#include "e2e/GameFixture.h"
#include "frame/GameManager.h"
#include "frame/GuideController.h"
#include "frame/MainMenu.h"
#include "frame/MessageController.h"
#include "frame/SettingPage.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

namespace {

// Ends with the slash, so a button's name can follow directly; callers wrap it in std::string
// because two C strings cannot be added.
constexpr const char* kFooter = "Canvas/MainMenu/Footer/";

class ShellPlayTest : public GameFixture {
protected:
    // Counts a bubble by its state in the hierarchy, so one hidden through a parent is left out.
    std::vector<GuideController*> BubblesShowing() {
        std::vector<GuideController*> out;
        for (GuideController* bubble : scene().FindObjectsOfType<GuideController>())
            if (bubble->gameObject().activeInHierarchy()) out.push_back(bubble);
        return out;
    }
    // A path that finds nothing also reads as inactive. Before expecting false, check that the
    // same path was active, as the settings test does.
    bool Active(const std::string& path) {
        engine::GameObject* object = scene().FindObject(path);
        return object && object->activeInHierarchy();
    }
    // The press is only queued as input; the frame after it lets the game react.
    void Back() {
        host->input().PressBack();
        Frames(1);
    }
};

TEST_F(ShellPlayTest, QuickTapsOnALockedButtonShowOneBubbleRestarted) {
    for (int tap = 0; tap < 3; ++tap) {
        ASSERT_TRUE(Tap(std::string(kFooter) + "Upgrade"));
        Frames(6);
    }
    const auto bubbles = BubblesShowing();
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0]->txt->text(), MainMenu::AccessMessage({1, 3}));
    // Another locked button's bubble takes its place: two never lie over each other.
    ASSERT_TRUE(Tap(std::string(kFooter) + "Shop"));
    ASSERT_EQ(BubblesShowing().size(), 1u);
    EXPECT_EQ(BubblesShowing()[0]->txt->text(), MainMenu::AccessMessage({2, 1}));
}

// Every locked control shows a padlock until the battle that opens it is reached.
TEST_F(ShellPlayTest, LockedControlsShowAPadlockUntilTheyOpen) {
    const std::string autoCraft = "Canvas/MainMenu/Main/ForgePage/Content/AutoCraft/Lock";
    Frames(1);
    for (const std::string& lock :
         {std::string(kFooter) + "Upgrade/Lock", std::string(kFooter) + "Shop/Lock", autoCraft})
        EXPECT_TRUE(Active(lock)) << lock;
    EXPECT_FALSE(scene().FindObject(std::string(kFooter) + "Card/Lock")) << "an open page has no padlock";
    scene().FindObjectOfType<LevelManager>()->indexStage(2);
    ASSERT_TRUE(Tap(std::string(kFooter) + "Card"));  // a page change looks at the locks again
    Frames(1);
    for (const std::string& lock :
         {std::string(kFooter) + "Upgrade/Lock", std::string(kFooter) + "Shop/Lock", autoCraft})
        EXPECT_FALSE(Active(lock)) << lock;
}

TEST_F(ShellPlayTest, TheMergeTabShowsItIsLocked) {
    EXPECT_TRUE(Active(std::string(kFooter) + "Merge/Lock"));
    ASSERT_TRUE(Tap(std::string(kFooter) + "Merge"));
    const auto bubbles = BubblesShowing();
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0]->txt->text(), MainMenu::MergeLockedText);
    // The tap explains the lock without leaving the main menu.
    EXPECT_EQ(GameManager::state(), GameState::MainMenu);
}

// A bubble points at what was pressed, also inside a dialog, so it is drawn over them.
TEST_F(ShellPlayTest, BubblesAreDrawnOverTheDialogs) {
    engine::GameObject* guide = scene().FindObject("Canvas/Guide");
    engine::GameObject* settings = scene().FindObject("Canvas/SettingPage");
    ASSERT_TRUE(guide && settings);
    EXPECT_GT(guide->siblingIndex(), settings->siblingIndex());
}

TEST_F(ShellPlayTest, TheBackKeyClosesTheOpenDialogThenReturnsToTheMainMenu) {
    ASSERT_TRUE(Tap("Canvas/MainMenu/Header/Setting"));
    ASSERT_TRUE(Active("Canvas/SettingPage/Root"));
    Back();
    EXPECT_FALSE(Active("Canvas/SettingPage/Root"));
    EXPECT_EQ(GameManager::state(), GameState::MainMenu);

    // Opens a page first, so that the box lies over something and the back key has two layers to
    // undo one by one.
    ASSERT_TRUE(Tap(std::string(kFooter) + "Card"));
    int cancels = 0;
    MessageController::instance()->Show("?", nullptr, true, [&cancels] { ++cancels; });
    Back();  // the box first, as its cancel button would
    // Exactly one call: closing by the back key runs the cancel callback, and not twice.
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(MessageController::instance()->panel->activeInHierarchy());
    EXPECT_EQ(GameManager::state(), GameState::Card);
    Back();  // then the page
    EXPECT_EQ(GameManager::state(), GameState::MainMenu);
    EXPECT_TRUE(Active("Canvas/MainMenu/Header"));
    Back();  // on the main menu: nothing
    EXPECT_EQ(GameManager::state(), GameState::MainMenu);
}

// Enter or Space presses the open dialog's default button: the message box's only one here.
TEST_F(ShellPlayTest, EnterAndSpacePressTheOpenDialogsDefaultButton) {
    MessageController* box = MessageController::instance();
    ASSERT_TRUE(box);
    for (int press = 0; press < 2; ++press) {
        int pressed = 0;
        box->Show("پیام", [&] { ++pressed; });
        Frames(1);
        host->input().PressAccept();
        Frames(1);
        EXPECT_EQ(pressed, 1);
        EXPECT_FALSE(box->panel->activeSelf()) << "the box closed as its button does";
    }
    host->input().PressAccept();  // nothing open: nothing happens
    Frames(1);
    EXPECT_EQ(GameManager::state(), GameState::MainMenu);
}

// The sound switch's speaker follows the switch; a link the platform cannot open is told.
TEST_F(ShellPlayTest, TheSpeakerFollowsTheSwitchAndALinkThatCannotOpenIsTold) {
    ASSERT_TRUE(Tap("Canvas/MainMenu/Header/Setting"));
    SettingPage* page = scene().FindObjectOfType<SettingPage>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->sound_icon->sprite.name, "sound_on");
    page->sound_toggle->SetIsOn(false);
    EXPECT_EQ(page->sound_icon->sprite.name, "sound_off");
    page->sound_toggle->SetIsOn(true);
    EXPECT_EQ(page->sound_icon->sprite.name, "sound_on");

    page->eitaa = "javascript:alert(1)";
    page->eitaa_btn->Press();
    MessageController* box = MessageController::instance();
    ASSERT_TRUE(box->panel->activeSelf()) << "the player is told";
    EXPECT_EQ(box->message_txt->text(), SettingPage::LinkFailedText);
    EXPECT_EQ(box->detail_txt->text(), "javascript:alert(1)");
}

}  // namespace
