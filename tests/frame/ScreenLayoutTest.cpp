// The frame's screens as built, measured on the reference canvas: every widget inside the
// box that frames it, no two widgets of a row on top of each other, no label too small to
// read on the smallest supported screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/FrameFixture.h"
#include "support/LayoutMeasure.h"
#include "frame/Guide.h"
#include "frame/HudController.h"
#include "frame/MainMenu.h"
#include "frame/MessageController.h"
#include "frame/SettingPage.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

using layout_measure::LayOut;
using layout_measure::Overlap;
using layout_measure::Show;

using layout_measure::Group;

class ScreenLayoutTest : public frame_test::SceneTest {
protected:
    ScreenLayoutTest() {
        // The canvas first, awake and sized, as the game makes it: widgets are placed
        // against their parent's rectangle when built.
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        auto scope = scene.Construct();
        MainMenu::Build(*canvas, kit);
        HudController::Build(*canvas, kit);
        SettingPage::Build(*canvas, kit);
        MessageController::Build(*canvas, kit);
        Guide::Build(*canvas, kit);
        LayOut(*canvas, canvas->GetComponent<engine::Canvas>()->CanvasRect());
    }

    engine::Rect RectOf(const std::string& path) { return layout_measure::RectOf(*canvas, path); }

    engine::GameObject* canvas = nullptr;
};

TEST_F(ScreenLayoutTest, WidgetsStayInsideTheirBoxAndApartFromEachOther) {
    const std::vector<Group> groups = {
        {"MainMenu", "MainMenu", {"Header", "Footer"}},
        {"MainMenu/Header", "", {"Currencies", "Title", "Setting"}},
        {"MainMenu/Footer", "", {"MainMenu", "Card", "Upgrade", "Shop", "Merge"}},
        {"MainMenu/Footer/MainMenu", "", {"Icon", "Text"}},
        {"MainMenu/Footer/Merge", "", {"Icon", "Text"}},
        {"MainMenu/CancellingPanel", "", {"Cancel"}},
        {"SettingPage/Root/Dialog", "SettingPage/Root",
         {"Title", "SoundRow", "ContactTitle", "Telegram", "Eitaa", "TransferTitle", "Backup", "Restore", "Back",
          "Version"}},
        {"SettingPage/Root/SoundRow", "", {"Icon", "Name", "SoundToggle"}},
        {"SettingPage/Root/Telegram", "", {"Icon", "Text"}},
        {"SettingPage/Root/Backup", "", {"Icon", "Text"}},
        {"SettingPage/Root/Restore", "", {"Icon", "Text"}},
        {"Hud/Root", "Hud/Root", {"Bar"}},
        {"Hud/Root/Bar", "", {"EnemyIcon", "EnemyCount", "MoneyIcon", "Money", "Pause", "SpeedMax"}},
        {"Hud/Root/PausePanel/Panel", "", {"Title", "Continue", "MainMenu"}},
        {"MessageBox/Window/Panel", "", {"Message", "Submit", "Cancel"}},
    };
    layout_measure::CheckGroups(*canvas, groups);
}

TEST_F(ScreenLayoutTest, OverlaysLeaveTheHeaderAndFooterTheirPlace) {
    const engine::Rect header = RectOf("MainMenu/Header");
    const engine::Rect footer = RectOf("MainMenu/Footer");
    // The battle bar sits under the header, which stays on screen during the battle.
    EXPECT_FALSE(Overlap(RectOf("Hud/Root/Bar"), header)) << Show(RectOf("Hud/Root/Bar")) << " " << Show(header);
    // The settings dialog covers neither the header's buttons nor the footer it dims.
    for (const char* box : {"SettingPage/Root/Dialog", "MessageBox/Window/Panel", "Hud/Root/PausePanel/Panel"}) {
        EXPECT_FALSE(Overlap(RectOf(box), header)) << box;
        EXPECT_FALSE(Overlap(RectOf(box), footer)) << box;
    }
}

TEST_F(ScreenLayoutTest, EveryLabelReadsOnTheSmallestScreen) {
    // 540 x 960 shows the reference canvas at half size; below the theme's small text a
    // label turns into a smudge.
    const float smallest = kit.theme().Size("textSmall");
    for (engine::Text* label : scene.FindObjectsOfType<engine::Text>(true)) {
        const engine::Transform* parent = label->transform().parent();
        EXPECT_GE(label->fontSize, smallest)
            << label->gameObject().name() << " under " << (parent ? parent->gameObject().name() : std::string());
    }
}

TEST_F(ScreenLayoutTest, TheSoundSwitchShowsOneKnob) {
    Frame();  // the page hides itself
    engine::GameObject* root = canvas->Find("SettingPage/Root");
    engine::GameObject* track = canvas->Find("SettingPage/Root/SoundRow/SoundToggle");
    ASSERT_TRUE(root && track);
    auto* toggle = track->GetComponent<engine::Toggle>();
    engine::GameObject* on = track->Find("On");
    ASSERT_TRUE(toggle && on);
    // The "on" face carries its own knob beside the track's; shown while off, the switch
    // has two knobs.
    const auto shown = [&] { return on->activeInHierarchy(); };
    root->SetActive(true);
    for (bool value : {true, false, true}) {
        toggle->SetIsOn(value, false);
        EXPECT_EQ(shown(), value);
    }
    // Changed while the page is closed, right when it opens again.
    for (bool value : {false, true}) {
        root->SetActive(false);
        toggle->SetIsOn(value, false);
        root->SetActive(true);
        EXPECT_EQ(shown(), value);
    }
}

}  // namespace
