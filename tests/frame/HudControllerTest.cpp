/*
 * Drives the battle HUD and reads its widgets back. The number format is checked alone, as a
 * static function. The fixture builds the HUD on a canvas, sets its pause and continue callbacks
 * to record into a list, adds a foreign listener, then runs Init and one frame. Tests then change
 * the game state, press buttons, feed the purse or call the HUD directly. The callbacks and the
 * foreign listener have to be in place before Init, because Init does the wiring under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameFixture.h"
#include "frame/BattlePurse.h"
#include "frame/GameManager.h"
#include "frame/HudController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "support/LogCapture.h"

namespace {

using State = GameState;

TEST(HudControllerText, EnemyCounterIsAWholeNumberWithGroupSeparators) {
    // Halves round away from zero: 2.5 gives 3, where rounding to even would give 2, and 999.5
    // gains a separator as 1,000. A value such as -0.4 must lose its minus sign, 1e20 is too large
    // for a 64-bit integer, and NaN and infinity fall back to 0.
    struct Case {
        double value;
        const char* shown;
    } cases[] = {
        {0, "0"},           {7, "7"},
        {999, "999"},       {1000, "1,000"},
        {1234567.4, "1,234,567"}, {999.5, "1,000"},
        {2.5, "3"},         {-1234, "-1,234"},
        {-0.4, "0"},        {1e20, "100,000,000,000,000,000,000"},
        {std::numeric_limits<double>::quiet_NaN(), "0"}, {std::numeric_limits<double>::infinity(), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(HudController::GroupedWhole(c.value), c.shown) << c.value;
}

class HudControllerTest : public frame_test::SceneTest {
protected:
    HudControllerTest() {
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        hud = &HudController::Build(canvas, kit);
        // Both callbacks write to one list, so a test can check the order of the calls and not
        // just their number.
        hud->pauseGame = [this] { calls.push_back("Pause"); };
        hud->continueGame = [this] { calls.push_back("Continue"); };
        // A listener the scene might have authored; Init must replace it.
        hud->pause_btn->onClick.Add([this] { calls.push_back("authored"); });
        hud->Init();
        Frame();
    }
    bool Shown() const { return hud->root->activeSelf(); }
    bool Paused() const { return hud->pausePanel->activeSelf(); }

    LogCapture log;  // the labels look for a language controller the test has none of
    HudController* hud = nullptr;
};

TEST_F(HudControllerTest, OnlyTheBattlePageShowsTheHudAndTheSettingsPageLeavesIt) {
    // The rows depend on their order. Setting keeps what the step before it left: shown after
    // GamePlay, hidden after MainMenu. GamePlay comes back before Card, Upgrade and Shop, so each
    // of them has a shown HUD to hide.
    struct Step {
        State state;
        bool shown;
    } steps[] = {{State::GamePlay, true}, {State::Setting, true}, {State::MainMenu, false}, {State::Setting, false},
                 {State::GamePlay, true}, {State::Card, false},   {State::GamePlay, true},  {State::Upgrade, false},
                 {State::GamePlay, true}, {State::Shop, false}};
    for (const Step& s : steps) {
        GameManager::SetState(s.state);
        EXPECT_EQ(Shown(), s.shown) << static_cast<int>(s.state);
    }
}

TEST_F(HudControllerTest, PauseButtonsRunTheBattleAndThePanel) {
    GameManager::SetState(State::GamePlay);
    EXPECT_FALSE(Paused());
    hud->pause_btn->Press();
    EXPECT_TRUE(Paused());
    hud->continue_btn->Press();
    EXPECT_FALSE(Paused());
    hud->pause_btn->Press();
    hud->mainMenu_btn->Press();
    EXPECT_FALSE(Paused());
    // Leaving through the main menu button closes the panel without a second Continue. The list
    // also holds no "authored", which proves that Init dropped the earlier listener.
    EXPECT_EQ(calls, (frame_test::CallLog{"Pause", "Continue", "Pause"}));

    hud->pause_btn->Press();
    GameManager::SetState(State::Card);
    EXPECT_FALSE(hud->pausePanel->activeInHierarchy()) << "leaving the battle takes the panel away with the HUD";
}

TEST_F(HudControllerTest, SpeedPictureScrollsOnlyWhileShownAsTopSpeed) {
    // The x of rect is the step the picture moves on each Frame() here, so three frames add 0.75.
    // Two more make 1.25, which wraps to 0.25.
    hud->rect = {0.25f, 0, 0, 0};
    hud->Show();
    const float start = hud->textureRect().x;
    Frame();
    EXPECT_FALSE(hud->speedMax_img->enabled());
    EXPECT_EQ(hud->textureRect().x, start);

    hud->ShowSpeedMax();
    EXPECT_TRUE(hud->speedMax_img->enabled());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_NEAR(hud->textureRect().x, start + 0.75f, 1e-5f);
    for (int i = 0; i < 2; ++i) Frame();
    EXPECT_NEAR(hud->textureRect().x, start + 0.25f, 1e-5f) << "the offset wraps within one picture";

    // Going back to normal speed freezes the offset where it stands; it is not reset.
    hud->Show();
    Frame();
    EXPECT_NEAR(hud->textureRect().x, start + 0.25f, 1e-5f);
}

TEST_F(HudControllerTest, TheMoneyLabelFollowsTheBattlesPurseFromInit) {
    BattlePurse& purse = BattlePurse::Of(scene);
    // Money earned before Init has to appear as well, so Init must read the purse's present value
    // and not wait for the next change.
    purse.Add(engine::BigDouble(7.0));
    hud->Init();
    hud->Init();  // once listening, however often it is set up
    EXPECT_EQ(hud->money_txt->text(), "7");
    int told = 0;
    purse.changed.Add([&told](engine::BigDouble) { ++told; });
    purse.Add(engine::BigDouble(5.0));
    EXPECT_EQ(hud->money_txt->text(), "12");
    purse.Reset();
    EXPECT_EQ(hud->money_txt->text(), "0");
    EXPECT_EQ(told, 2);
    // One listener is the HUD's and the other is the counter above; a second subscription from the
    // repeated Init would make three.
    EXPECT_EQ(purse.changed.Count(), 2u) << "the HUD listens once";
}

TEST_F(HudControllerTest, CounterMoneyAndSelect) {
    hud->ShowEnergyEnergy(12500);
    EXPECT_EQ(hud->countEnemy_txt->text(), "12,500");
    // With no formatCash set the label shows plain digits, without the separators the enemy
    // counter uses.
    hud->ShowMoney(engine::BigDouble(1500));
    EXPECT_EQ(hud->money_txt->text(), "1500");
    hud->formatCash = [](const engine::BigDouble&) { return std::string("1.5K"); };
    hud->ShowMoney(engine::BigDouble(1500));
    EXPECT_EQ(hud->money_txt->text(), "1.5K");

    std::vector<int> picked;
    hud->select.Add([&picked](int i) { picked.push_back(i); });
    hud->Select(2);
    EXPECT_EQ(picked, std::vector<int>{2});
}

}  // namespace
