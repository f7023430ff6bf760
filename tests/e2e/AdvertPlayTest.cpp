// Watches the shop's video offer through the UI, as a player would, on the house advert
// that stands in for the networks on the desktop.
#include "economy/currency/CurrencyManager.h"
#include "economy/reward/ItemRewardShower.h"
#include "e2e/GameFixture.h"
#include "battle/campaign/LevelManager.h"
#include "frame/GameManager.h"
#include "frame/TutorialManager.h"
#include "platform/core/GameObject.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Text.h"

namespace {

// Objects are found by their full path in the hierarchy, so renaming or moving one in the scene
// breaks the lookups here.
constexpr const char* kUnit = "Canvas/MainMenu/Main/ShopPage/Root/Content/VideoOffer/ShopVideoGem";
constexpr const char* kAdvert = "Adverts/HouseAdvert/Window";

class AdvertPlayTest : public GameFixture {
protected:
    // The ASSERT lines in this helper leave only the helper when they fail; the calling test goes
    // on.
    void OpenShop() {
        // The shop opens at stage 2.
        scene().FindObjectOfType<LevelManager>()->indexStage(1);
        ASSERT_TRUE(Tap("Canvas/MainMenu/Footer/Shop"));
        ASSERT_EQ(GameManager::state(), GameState::Shop);
    }
    // A missing object counts as not active, so false does not tell a hidden object from one that
    // was never created.
    bool Active(const std::string& path) {
        engine::GameObject* object = scene().FindObject(path);
        return object && object->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        engine::GameObject* object = scene().FindObject(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        // The marker keeps a missing object or label apart from a label whose text is empty.
        return text ? text->text() : "<none>";
    }
    double Gems() {
        return Korvel::system::Currency::CurrencyManager::Instance()->CountCurrency(std::string("Gem")).ToDouble();
    }
    int IconsInFlight() {
        int flying = 0;
        // GetState() adds 1 for each icon that is showing.
        for (auto* icon : scene().FindObjectsOfType<Korvel::system::Currency::ItemRewardShower>()) flying += icon->GetState();
        return flying;
    }
};

TEST_F(AdvertPlayTest, AWatchedVideoFliesItsGemsIntoTheBarAndTheDailyCountHoldsAcrossARestart) {
    OpenShop();
    ASSERT_TRUE(Active(kUnit));
    EXPECT_EQ(TextAt(std::string(kUnit) + "/Badge/Count"), "3/3");
    const double before = Gems();

    ASSERT_TRUE(Tap(kUnit));
    EXPECT_TRUE(Active("Adverts/Loading"));
    // Long enough for the loading screen to give way to the advert, but too short for its Close
    // button to appear.
    Seconds(1.5);
    ASSERT_TRUE(Active(kAdvert));
    EXPECT_FALSE(Active("Adverts/Loading"));
    EXPECT_FALSE(Active(std::string(kAdvert) + "/Card/Close"));
    // The advert covers the offer: a second press reaches nothing behind it.
    ASSERT_TRUE(Tap(kUnit));
    EXPECT_TRUE(Active(kAdvert));
    Seconds(5);
    ASSERT_TRUE(Active(std::string(kAdvert) + "/Card/Close"));
    ASSERT_TRUE(Tap(std::string(kAdvert) + "/Card/Close"));
    EXPECT_FALSE(Active(kAdvert));

    // The gems fly from the offer to the bar and are credited on arrival.
    Seconds(0.5);
    // Taken in mid-flight: icons are moving and the balance is still the old one, which shows that
    // the reward is not credited when the advert closes.
    EXPECT_GT(IconsInFlight(), 0);
    EXPECT_EQ(Gems(), before);
    Seconds(8);
    EXPECT_EQ(IconsInFlight(), 0);
    EXPECT_DOUBLE_EQ(Gems(), before + 15);
    EXPECT_EQ(TextAt("Canvas/MainMenu/Header/Currencies/Gem/Count"), std::to_string(int(before + 15)));
    EXPECT_EQ(TextAt(std::string(kUnit) + "/Badge/Count"), "2/3");

    // The gems and the remaining count must come back from saved data, since the restart discards
    // the running game.
    Restart();
    OpenShop();
    EXPECT_EQ(TextAt(std::string(kUnit) + "/Badge/Count"), "2/3");
    EXPECT_DOUBLE_EQ(Gems(), before + 15);
}

TEST_F(AdvertPlayTest, ClosingTheAdvertEarlyTellsThePlayerAndGrantsNothing) {
    OpenShop();
    const double before = Gems();
    ASSERT_TRUE(Tap(kUnit));
    // The advert is open by now but cannot be closed with a reward yet, so Skip is the way out.
    Seconds(2);
    // The first press only shows the notice that leaving now earns nothing; it takes the second
    // press to close the advert.
    ASSERT_TRUE(Tap(std::string(kAdvert) + "/Skip"));
    EXPECT_TRUE(Active(kAdvert));
    EXPECT_EQ(TextAt(std::string(kAdvert) + "/Card/Notice"), "اگر الان ببندی، جایزه‌ای نمی‌گیری.");
    ASSERT_TRUE(Tap(std::string(kAdvert) + "/Skip"));
    EXPECT_FALSE(Active(kAdvert));
    // As long as the wait in the rewarded test, so gems granted by mistake would have landed
    // before the balance is read.
    Seconds(8);
    EXPECT_EQ(Gems(), before);
    EXPECT_TRUE(Active(kUnit));
    EXPECT_EQ(TextAt(std::string(kUnit) + "/Badge/Count"), "3/3");
}

TEST_F(AdvertPlayTest, TheBannerShowsWithTheSettingsOnceTheTutorialIsDoneAndLeavesWithThem) {
    const std::string strip = "Adverts/HouseBanner/Strip";
    ASSERT_TRUE(Tap("Canvas/MainMenu/Header/Setting"));
    Seconds(2);
    EXPECT_FALSE(Active(strip));  // a new player sees no banner
    ASSERT_TRUE(Tap("Canvas/SettingPage/Root/Back"));

    // Sets the finished step directly instead of playing the tutorial through. The banner is
    // absent before this and present after it, with the same taps and the same wait.
    TutorialManager::Instance()->state = TutorialManager::Step::End;
    ASSERT_TRUE(Tap("Canvas/MainMenu/Header/Setting"));
    Seconds(2);
    EXPECT_TRUE(Active(strip));
    ASSERT_TRUE(Tap("Canvas/SettingPage/Root/Back"));
    EXPECT_FALSE(Active(strip));
}

TEST_F(AdvertPlayTest, TheBattlesSpeedUpVideoRunsTheBattleAtOneAndAHalf) {
    const std::string unit = "Canvas/Hud/Root/TimeUp";
    GameManager::SetState(GameState::GamePlay);
    Seconds(1);
    ASSERT_TRUE(Active(unit));
    EXPECT_EQ(TextAt(unit + "/Text"), "X1.5");
    EXPECT_EQ(TextAt(unit + "/Badge/Count"), "3/3");
    ASSERT_TRUE(Tap(unit));
    // Covers both the loading and the time until Close appears, which took 1.5 + 5 seconds in the
    // first test.
    Seconds(7);
    ASSERT_TRUE(Tap(std::string(kAdvert) + "/Card/Close"));
    // The reward here is the scene's time scale, the same 1.5 that the button's label promises.
    EXPECT_FLOAT_EQ(scene().time().timeScale, 1.5f);
    EXPECT_FALSE(Active(unit));  // until the next level arms it again
}

}  // namespace
