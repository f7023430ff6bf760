// The battle arms its advert buttons through hooks: the victory panel's "X2" and the
// in-battle buttons, as the scene wires them.
#include "ads/AdsFixture.h"
#include "battle/OutcomePanel.h"

namespace {

using ads_test::AdsTest;
using Reward = Korvel::system::Currency::CurrencyNeeded;
using Kind = Korvel::SpecialData::NameCurrency;

class BattleHooksTest : public AdsTest {
protected:
    void SetUp() override { Build(); }
};

TEST_F(BattleHooksTest, TheVictoryPanelsX2DoublesItsRewardOnceThroughAnAdsUnit) {
    Win* win = nullptr;
    {
        auto scope = scene.Construct();
        win = &Win::Build(*canvas, kit);
    }
    win->armAd = AdsUnit::ButtonHook();
    bool doubled = false;
    win->Show(Reward(Kind::Coin, 100), [&](bool x2) { doubled = x2; }, true);
    auto* unit = win->ad->GetComponent<AdsUnit>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->Shower_txt->text(), "X2");
    EXPECT_TRUE(win->ad->activeSelf());
    Press(*unit);
    WatchZone();
    EXPECT_TRUE(win->x2);
    EXPECT_DOUBLE_EQ(win->rewardValue[0].count.ToDouble(), 200);
    EXPECT_FALSE(win->ad->activeSelf());
    // A stray report after the view doubles nothing more.
    zone->shown.reward();
    EXPECT_DOUBLE_EQ(win->rewardValue[0].count.ToDouble(), 200);
    win->MainMenu();
    EXPECT_TRUE(doubled);

    // The next victory arms the same button again, its unit kept.
    win->Show(Reward(Kind::Coin, 50), [](bool) {}, true);
    EXPECT_EQ(win->ad->GetComponent<AdsUnit>(), unit);
    EXPECT_TRUE(win->ad->activeSelf());
}

TEST_F(BattleHooksTest, AnInBattleHookArmsItsUnitAndOutlivesIt) {
    AdsUnit& unit = MakeUnit("TimeUp", false);
    AdsUnit::ArmHook arm = AdsUnit::Hook(unit);
    int speedUps = 0;
    arm("X1.5", [&] { ++speedUps; });
    EXPECT_EQ(unit.Shower_txt->text(), "X1.5");
    Press(unit);
    WatchZone();
    EXPECT_EQ(speedUps, 1);
    EXPECT_EQ(grants, 0);  // the hook's action replaced the fixture's
    scene.Destroy(unit.gameObject());
    Frame();
    arm("X1.5", [&] { ++speedUps; });  // the battle's next start: nothing to arm
    EXPECT_EQ(speedUps, 1);
}

}  // namespace
