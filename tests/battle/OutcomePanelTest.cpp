/*
 * Shows a Win panel and a GameOver panel once each on a hand-built scene and follows the reward
 * from Show to the caller's callback. Show puts the amount on the row and, where armAd is set,
 * offers the doubling through it. Watching the advert changes the shown amount, and MainMenu then
 * tells the caller whether the reward was doubled.
 */
#include <gtest/gtest.h>

#include "battle/OutcomePanel.h"
#include "economy/currency/CurrencyNeeded.h"
#include "economy/reward/CurrencyGroupShower_Item.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace {

using Korvel::SpecialData::NameCurrency;
using Korvel::system::Currency::CurrencyGroupShower_Item;

TEST(OutcomePanelTest, DoubleCoinDoublesTheShownRewardAndTheCallerHearsIt) {
    engine::Scene scene;
    scene.MakeCurrent();
    engine::GameObject& root = scene.CreateObject("Win");
    Win& panel = root.AddComponent<Win>();
    panel.root = &root.CreateChild("Root");
    engine::GameObject& row = panel.root->CreateChild("Row");
    auto& item = row.AddComponent<CurrencyGroupShower_Item>();
    item.count_Txt = &row.AddComponent<engine::Text>();
    panel.reward.emplace_back(&item);
    panel.ad = &panel.root->CreateChild("Ad");
    int offered = 0;
    std::function<void()> watched;
    // The fake advert keeps the success callback instead of running it, so the test sees the panel
    // before the watching (100, ad shown) and after it (200, ad hidden).
    panel.armAd = [&](engine::GameObject&, const std::string& caption, std::function<void()> success) {
        EXPECT_EQ(caption, "X2");
        ++offered;
        watched = std::move(success);
    };
    std::optional<bool> doubled;
    panel.Show({NameCurrency::Coin, BigDouble(100.0)}, [&](bool x2) { doubled = x2; }, true);
    EXPECT_TRUE(panel.root->activeSelf());
    EXPECT_TRUE(panel.ad->activeSelf());
    EXPECT_EQ(item.count_Txt->text(), "100");
    ASSERT_EQ(offered, 1);
    watched();
    EXPECT_EQ(item.count_Txt->text(), "200");
    EXPECT_FALSE(panel.ad->activeSelf());
    EXPECT_EQ(panel.rewardValue.at(0).count, BigDouble(200.0));
    panel.MainMenu();
    EXPECT_FALSE(panel.root->activeSelf());
    EXPECT_EQ(doubled, std::optional<bool>(true));
}

TEST(OutcomePanelTest, WithoutAdvertsTheDoublingIsNotOfferedAndTheCallerHearsFalse) {
    engine::Scene scene;
    scene.MakeCurrent();
    engine::GameObject& root = scene.CreateObject("GameOver");
    GameOver& panel = root.AddComponent<GameOver>();
    panel.root = &root.CreateChild("Root");
    panel.ad = &panel.root->CreateChild("Ad");
    std::optional<bool> doubled;
    // The last argument is true here as well, but armAd is left unset, so the ad object must be
    // hidden. The empty optional tells an answer of false from no answer.
    panel.Show({NameCurrency::Gem, BigDouble(5.0)}, [&](bool x2) { doubled = x2; }, true);
    EXPECT_FALSE(panel.ad->activeSelf());
    panel.MainMenu();
    EXPECT_EQ(doubled, std::optional<bool>(false));
}

}  // namespace
