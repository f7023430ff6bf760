/*
 * Runs the reward and balance displays frame by frame on the shared fixture scene and compares
 * what the player would read with what the manager holds. A grant with a start position flies as
 * icons and reaches the balance piece by piece, while a plain grant changes the balance at once
 * and only the bar's text lags behind. The remaining tests cover price labels and the convertor,
 * whose reward arrives by the same flight.
 */
#include <gtest/gtest.h>

#include "RewardFixture.h"
#include "economy/reward/CurrencyConvertorController.h"
#include "economy/reward/CurrencyGroupShower.h"
#include "economy/reward/ItemSubShowerShop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "support/LogCapture.h"

namespace {

using namespace reward_test;

class RewardDisplayTest : public RewardFixture {};

TEST_F(RewardDisplayTest, GrantOfHundredInEightPiecesCreditsEachIconOnArrival) {
    CurrencyManager& manager = *CurrencyManager::Instance();
    // The flight depends on this wiring: the icon layer known to the manager, and the bar as
    // Coin's latest display.
    ASSERT_EQ(manager.shower.get(), shower);
    ASSERT_EQ(manager.GetCurrency(0)->LastShower(), bar);
    manager.AddCurrency(CurrencyNeeded(Kind::Coin, 100.0), engine::Vec3{500, 300, 0}, "Shop", "x", 8);

    // Launched 0.05 s apart: the eighth leaves after 0.35 s.
    std::vector<double> landings;
    BigDouble last = Coins();
    // Steps of 0.01 s are shorter than the 0.05 s launch gap, so arrivals fall in separate frames
    // and each credit can be measured alone: 100 / 8 = 12.5. The 800 frames cap the wait at 8 s,
    // beyond the last landing near 6.35 s.
    for (int frame = 0; frame < 800 && landings.size() < 8; ++frame) {
        scene.Step(0.01f);
        if (Coins() != last) {
            EXPECT_EQ(Coins() - last, BigDouble(12.5));
            landings.push_back(scene.time().time);
            last = Coins();
        }
    }
    ASSERT_EQ(landings.size(), 8u);
    EXPECT_EQ(Coins(), BigDouble(100.0));
    // 1 s out, 5 s in; a wait or a leg may end up to a frame late.
    EXPECT_NEAR(landings.front(), 6.0, 0.025);
    // Gaps are measured in whole frames of 0.01 s, so a gap may read one frame long or short.
    for (size_t i = 1; i < landings.size(); ++i) EXPECT_NEAR(landings[i] - landings[i - 1], 0.05, 0.015);
    EXPECT_EQ(analytics.resources.size(), 8u);
}

TEST_F(RewardDisplayTest, HidingTheIconLayerCreditsWhatIsStillOnItsWay) {
    CurrencyManager& manager = *CurrencyManager::Instance();
    manager.AddCurrency(CurrencyNeeded(Kind::Coin, 80.0), engine::Vec3{}, "", "", 8);
    scene.Step(Frame);
    scene.Step(Frame);
    // Only 0.04 s have passed, so most icons haven't launched yet. The credit must happen inside
    // this call, as no step follows before the check.
    shower->gameObject().SetActive(false);
    EXPECT_EQ(Coins(), BigDouble(80.0));
    EXPECT_EQ(manager.shower.get(), nullptr);
    // 400 frames are 8 s, longer than a full flight; a leftover icon would credit again within
    // that time.
    for (int frame = 0; frame < 400; ++frame) scene.Step(Frame);
    EXPECT_EQ(Coins(), BigDouble(80.0));  // nothing twice
}

TEST_F(RewardDisplayTest, BalanceCountsUpInAboutTwoSecondsAndSmallValuesJump) {
    scene.Step(Frame);
    EXPECT_EQ(BarText(), "0");
    CurrencyManager::Instance()->AddCurrency(CurrencyName{0}, 4.0, "", "");
    EXPECT_EQ(BarText(), "4");  // below 5: at once
    EXPECT_FALSE(bar->set);

    // The step from 4 to 1000 is large enough to be animated, so the text still reads 4 until the
    // scene steps.
    CurrencyManager::Instance()->AddCurrency(CurrencyName{0}, 996.0, "", "");
    EXPECT_EQ(BarText(), "4");
    int frames = 0;
    while (bar->set && frames < 1000) {
        scene.Step(Frame);
        ++frames;
        if (bar->set) {
            // While the count runs, the shown value has to stay below its target; it reaches 1000
            // only as the run ends.
            EXPECT_LT(bar->nowCount, BigDouble(1000.0));
        }
    }
    // About 100 frames of 0.02 s, give or take five.
    EXPECT_NEAR(frames * Frame, 2.0, 0.1);
    EXPECT_EQ(BarText(), "1K");

    // Downwards as well.
    CurrencyManager::Instance()->UseCurrency(0, 500.0, "", "");
    // 2.4 s, enough for the two-second count to finish.
    for (int i = 0; i < 120; ++i) scene.Step(Frame);
    EXPECT_EQ(BarText(), "500");
}

TEST_F(RewardDisplayTest, PriceLabelsHideZeroEntriesButShowASingleFreePrice) {
    CurrencyGroupShower& group = CurrencyGroupShower::Build(*canvas, kit, {600, 80});
    group.Init();
    // Collects the texts of the entries in use, the regular ones first and then the extra ones, so
    // the order on screen is compared too.
    const auto shown = [&] {
        std::vector<std::string> texts;
        for (auto& ref : group.pool.Items)
            if (ref->GetState()) texts.push_back(ref->count_Txt->text());
        for (auto& ref : group.pool.extraItem)
            if (ref->GetState()) texts.push_back(ref->count_Txt->text());
        return texts;
    };
    // In a list, the zero Gem entry takes no place: 1500 reads "1.5K" and 2 reads "2".
    group.Show(std::vector<CurrencyNeeded>{{Kind::Coin, 1500.0}, {Kind::Gem, 0.0}, {Kind::Potk, 2.0}});
    EXPECT_EQ(shown(), (std::vector<std::string>{"1.5K", "2"}));

    // A lone zero price is kept and shown as the word for free, with its icon switched off.
    group.Show(CurrencyNeeded(Kind::Gem, 0.0));
    EXPECT_EQ(shown(), std::vector<std::string>{"رایگان"});
    EXPECT_FALSE(group.pool.Items[0]->icon_img->gameObject().activeSelf());
}

TEST_F(RewardDisplayTest, ConvertorWithTooLittleChangesNothingAndShowsTheHint) {
    auto& holder = *canvas;
    auto& button = kit.MakeButton(holder, "Convert", "", kit.theme().Color("button"), {200, 100});
    auto& convertor = holder.AddComponent<CurrencyConvertorController>();
    convertor.convert_Btn = button;
    convertor.neededItem = ItemSubShowerShop::Build(holder, kit, "Needed");
    convertor.rewardItem = ItemSubShowerShop::Build(holder, kit, "Reward");
    convertor.currencyNeeded = CurrencyNeeded(Kind::Gem, 50.0);
    convertor.currencyReward = CurrencyNeeded(Kind::Coin, 1000.0);
    std::vector<std::string> hints;
    convertor.showGuide = [&](const std::string& text, engine::Vec3) { hints.push_back(text); };
    // The convertor's fields were filled after it was added, so a frame runs before its labels are
    // read.
    scene.Step(Frame);
    EXPECT_EQ(convertor.neededItem->count_txt->text(), "50");
    EXPECT_EQ(convertor.rewardItem->count_txt->text(), "1K");

    // The price is 50, so the press must leave both balances alone and send no event.
    button.Press();  // 10 gems only
    EXPECT_EQ(hints, std::vector<std::string>{"آیتم کافی نداری"});
    EXPECT_EQ(CurrencyManager::Instance()->CountCurrency(1), BigDouble(10.0));
    EXPECT_EQ(Coins(), BigDouble(0.0));
    EXPECT_TRUE(analytics.resources.empty());

    // 10 + 40 = 50, exactly the price, which must be enough.
    CurrencyManager::Instance()->AddCurrency(CurrencyName{1}, 40.0, "", "");
    button.Press();
    // The price is gone at once, while the reward still has to fly in.
    EXPECT_EQ(CurrencyManager::Instance()->CountCurrency(1), BigDouble(0.0));
    for (int i = 0; i < 400; ++i) scene.Step(Frame);
    EXPECT_EQ(Coins(), BigDouble(1000.0));
    ASSERT_EQ(analytics.resources.size(), 8u);
    EXPECT_EQ(analytics.resources[0].itemType, "Shop");
    // The id joins the reward in short form, 1000 as "1K", with its currency name.
    EXPECT_EQ(analytics.resources[0].itemId, "1K --> Coin");
}

}  // namespace
