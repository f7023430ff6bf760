/*
 * Takes advert buttons through whole views on the scripted zone network and checks what each
 * leaves behind: grants, views left, saved day and count, banners and analytics. The usual path is
 * MakeUnit to arm, Press to send a request, then a helper or a stored callback to answer it.
 * Expected values rest on the fixture's start: noon on 5 March 2026, tutorial step 1 and no
 * ad-free currency.
 */
#include "ads/AdsFixture.h"
#include "frame/GameManager.h"

namespace {

using ads_test::AdsTest;
using Action = engine::IAnalytics::AdAction;

class AdsUnitTest : public AdsTest {
protected:
    void SetUp() override { Build(); }
    // A unit made again, as the next start of the game makes it.
    AdsUnit& Recreate(AdsUnit& old, bool saveDay, int maxShow = 2) {
        // Copied before the rename below, because the new unit must have the same name: the saved
        // keys are built from it, as in "CountAdSpeed" and "DaySpeed".
        const std::string name = old.name();
        old.gameObject().SetName(name + "_old");
        scene.Destroy(old.gameObject());
        // Lets the destruction finish before the successor is made; `old` must not be used from
        // here on.
        Frame();
        return MakeUnit(name, saveDay, maxShow);
    }
};

TEST_F(AdsUnitTest, TwoViewsADayWithSaveDayThenOfferedAgainTheNextDay) {
    AdsUnit* unit = &MakeUnit("Speed", true);
    EXPECT_EQ(Count(*unit), "2/2");
    for (int view = 1; view <= 2; ++view) {
        // The owner arms the unit again after each view, as the battle does.
        unit->Init("X1.5", [this] { ++grants; });
        Press(*unit);
        WatchZone();
        EXPECT_EQ(grants, view);
        // A completed view hides the button until Init arms it again.
        EXPECT_FALSE(unit->gameObject().activeSelf());
    }
    // Both views are used, so arming no longer brings the button back.
    unit->Init("X1.5", [this] { ++grants; });
    EXPECT_FALSE(unit->gameObject().activeSelf());
    EXPECT_EQ(Count(*unit), "0/2");
    EXPECT_EQ(blob.GetInt("CountAdSpeed", -1), 2);
    EXPECT_EQ(blob.GetInt("DaySpeed", -1), 5);

    // Later the same day: still used up.
    clock.Advance(6 * 3600);
    // Noon plus 6 hours is 18:00, still the 5th, so the saved count of 2 applies.
    unit = &Recreate(*unit, true);
    EXPECT_FALSE(unit->gameObject().activeSelf());
    // The next day: offered again, in full.
    clock.Advance(12 * 3600);
    // Another 12 hours gives 06:00 on the 6th. The saved day 5 no longer matches, so the count
    // starts again from 0.
    unit = &Recreate(*unit, true);
    EXPECT_TRUE(unit->gameObject().activeSelf());
    EXPECT_EQ(Count(*unit), "2/2");
    EXPECT_EQ(unit->CountShow(), 0);
}

// Only the day of the month is compared, as the saved "Day" holds nothing else.
TEST_F(AdsUnitTest, TheDayCheckComparesTheDayOfTheMonthOnly) {
    struct Case {
        int month, day;
        bool offered;
    };
    // 5 April is refused because its day number equals the saved one. The 4th is offered although
    // it lies before the 5th, so the check is for a different day, not a later one.
    for (const Case c : {Case{3, 5, false}, Case{4, 5, false}, Case{4, 6, true}, Case{3, 4, true}}) {
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day));
        // Written again for each case, since a unit offered on a new day may change the saved
        // values.
        blob.SetInt("CountAdDaily", 2);
        blob.SetInt("DayDaily", 5);  // last used on a 5th
        clock.Set(engine::LocalDateTime::FromFields(2026, c.month, c.day, 9, 0, 0));
        AdsUnit& unit = MakeUnit("Daily", true);
        EXPECT_EQ(unit.gameObject().activeSelf(), c.offered);
        unit.gameObject().SetName("Daily_old");
        scene.Destroy(unit.gameObject());
        Frame();
    }
}

TEST_F(AdsUnitTest, WithoutSaveDayEachCreationOffersMaxShowViewsAndSavesNothing) {
    AdsUnit* unit = &MakeUnit("Food", false);
    for (int view = 0; view < 2; ++view) {
        unit->Init("25", [this] { ++grants; });
        Press(*unit);
        WatchZone();
    }
    // Two views use up the maxShow of 2; the recreated unit below starts full because no count was
    // saved.
    EXPECT_FALSE(unit->gameObject().activeSelf());
    unit = &Recreate(*unit, false);
    EXPECT_TRUE(unit->gameObject().activeSelf());
    EXPECT_EQ(Count(*unit), "2/2");
    // Getting the default -1 back shows that the key was never written; a saved 0 would read as 0.
    EXPECT_EQ(blob.GetInt("CountAdFood", -1), -1);
    EXPECT_EQ(blob.GetInt("DayFood", -1), -1);
}

TEST_F(AdsUnitTest, HoldingTheAdFreeAmountGrantsAtOnceCountsAndBlocksBanners) {
    // Reaches the amount of 1 set in the controller's `free`, so the press below grants without a
    // request to the network.
    Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency(
        Korvel::system::Currency::CurrencyNeeded(Korvel::SpecialData::NameCurrency::Ads, 1), "", "");
    EXPECT_FALSE(AdsController::ShowAds());
    AdsUnit& unit = MakeUnit("X2", true);
    Press(unit);
    EXPECT_EQ(grants, 1);
    EXPECT_TRUE(zone->rewarded.empty());
    // A grant without an advert still uses up a view: one of two is left.
    EXPECT_EQ(unit.CountShow(), 1);
    EXPECT_EQ(Count(unit), "1/2");
    EXPECT_FALSE(controller->Viewing());

    controller->ShowBanner();
    // The ad-free amount blocks banners with the same message as an unfinished tutorial.
    EXPECT_TRUE(log.Has("Tuturial block ads"));
    EXPECT_TRUE(zone->banners.empty());
}

TEST_F(AdsUnitTest, BannersWaitForTheTutorialAndASecondRequestBeforeHideAsksNothing) {
    controller->showTutorial = 2;  // above the tutorial's step
    controller->ShowBanner();
    EXPECT_TRUE(log.Has("Tuturial block ads"));
    EXPECT_TRUE(zone->banners.empty());

    controller->showTutorial = 1;
    controller->ShowBanner();
    // The first request is still unanswered, so this call sends no second one.
    controller->ShowBanner();
    ASSERT_EQ(zone->banners.size(), 1u);
    zone->banners[0].onSuccess("banner-1");
    EXPECT_EQ(zone->bannerShown, "banner-1");
    ASSERT_EQ(analytics.ads.size(), 1u);
    EXPECT_EQ(analytics.ads[0].type, engine::IAnalytics::AdType::Banner);

    controller->HideBanner();
    EXPECT_EQ(zone->destroyedBanners, std::vector<std::string>{"banner-1"});
    EXPECT_TRUE(log.Has("Hide Banner banner-1"));
    // Hiding ended the earlier request, so a new one may go out.
    controller->ShowBanner();
    EXPECT_EQ(zone->banners.size(), 2u);
    // A banner that arrives after it was hidden is dropped at once.
    controller->HideBanner();
    zone->banners[1].onSuccess("banner-2");
    // The fake keeps the last id shown, so "banner-1" here means that the second banner never
    // appeared.
    EXPECT_EQ(zone->bannerShown, "banner-1");
    EXPECT_EQ(zone->destroyedBanners.back(), "banner-2");
}

TEST_F(AdsUnitTest, TheDesignEventNamesThePageTheViewCompletedOn) {
    AdsUnit& unit = MakeUnit("TimeUp", false);
    // The page becomes the end of the event name: "TimeUp", an underscore, then "GamePlay".
    GameManager::SetState(GameState::GamePlay);
    Press(unit);
    WatchZone();
    EXPECT_EQ(analytics.designs, std::vector<std::string>{"Video:TimeUp_GamePlay"});
    // One completed view reports two ad events in this order: the show, then the reward.
    ASSERT_EQ(analytics.ads.size(), 2u);
    EXPECT_EQ(analytics.ads[0].action, Action::Show);
    EXPECT_EQ(analytics.ads[1].action, Action::RewardReceived);
    EXPECT_EQ(analytics.ads[1].network, "TestZone");
    EXPECT_EQ(analytics.ads[1].placement, ads_test::kGuid);
}

TEST_F(AdsUnitTest, PressesDuringAViewAndRepeatedReportsGrantOnce) {
    // A maxShow of 5 leaves views to spare, so the single grant is not merely due to a used-up
    // count.
    AdsUnit& unit = MakeUnit("Gift", false, 5);
    Press(unit);
    Press(unit);
    EXPECT_EQ(zone->rewarded.size(), 1u);
    FillZone();
    Press(unit);
    zone->shown.reward();
    zone->shown.reward();
    zone->shown.close(true);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(unit.CountShow(), 1);
    // A late answer to the finished request shows nothing.
    zone->rewarded[0].onSuccess("late");
    EXPECT_EQ(zone->shownAds.size(), 1u);
}

TEST_F(AdsUnitTest, EveryZoneFailureGrantsNothingAndKeepsTheUnitArmed) {
    AdsUnit& unit = MakeUnit("Retry", true);
    // Each entry ends a view in its own way and acts on the latest request, so Press must run
    // first. The last one shows that even close(true) grants nothing by itself; the reward
    // callback does.
    const std::vector<std::function<void()>> failures{
        [&] { zone->rewarded.back().onFailure("no fill"); },
        [&] { FillZone(); zone->shown.failure("stopped"); },
        [&] { FillZone(); zone->shown.close(false); },
        // A reward after the advert was closed belongs to no view.
        [&] { FillZone(); zone->shown.close(true); zone->shown.reward(); },
    };
    for (size_t i = 0; i < failures.size(); ++i) {
        SCOPED_TRACE(i);
        // From the second round on, this shows that the failure before left the button usable
        // without another Init.
        ASSERT_TRUE(unit.button->IsInteractable());
        Press(unit);
        failures[i]();
        EXPECT_EQ(grants, 0);
        EXPECT_FALSE(controller->Viewing());
        EXPECT_FALSE(controller->loading->activeSelf());
        EXPECT_TRUE(unit.gameObject().activeSelf());
        EXPECT_EQ(unit.CountShow(), 0);
        EXPECT_EQ(zone->rewarded.size(), i + 1);  // the next press asks again
    }
}

TEST_F(AdsUnitTest, AMalformedIdIsRefusedWithAnErrorAndNoAdvert) {
    AdsUnit& unit = MakeUnit("Bad", false);
    // Set after the unit was armed, so the refusal shows that the id is checked at the press.
    unit.zoneUnitId = "XXX";
    Press(unit);
    EXPECT_TRUE(zone->rewarded.empty());
    EXPECT_FALSE(controller->Viewing());
    EXPECT_TRUE(unit.gameObject().activeSelf());
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(AdsUnitTest, AViewThatCompletesAfterItsOwnerOrUnitIsGoneGrantsNothing) {
    engine::GameObject& owner = scene.CreateObject("WinPanel");
    AdsUnit& unit = MakeUnit("Double", false, 2, &owner);
    Press(unit);
    // The advert is already showing when the owner goes, so its callbacks can still fire
    // afterwards.
    FillZone();
    scene.Destroy(owner);
    Frame();
    zone->shown.reward();
    EXPECT_EQ(grants, 0);
    EXPECT_TRUE(log.Has("Ads: the owner of Double is gone; the view grants nothing"));

    // Armed without an owner this time, so what is tested is the loss of the unit itself.
    unit.Init("X2", [this] { ++grants; });
    Press(unit);
    FillZone();
    scene.Destroy(unit.gameObject());
    Frame();
    zone->shown.reward();
    // The view must end in the controller even though its unit is gone, since an open view would
    // block later presses.
    zone->shown.close(true);
    EXPECT_EQ(grants, 0);
    EXPECT_FALSE(controller->Viewing());
}

TEST_F(AdsUnitTest, AnOutsideResultCompletesTheRunningViewOnlyWhenDone) {
    AdsUnit& unit = MakeUnit("Outside", false);
    Press(unit);
    // Neither an unfinished result nor text that is not JSON ends the view.
    controller->Result(R"({"done":false})");
    controller->Result("not json");
    EXPECT_EQ(grants, 0);
    EXPECT_TRUE(controller->Viewing());
    controller->Result(R"({"done":true})");
    // No view is running by now, so the repeated result adds no grant.
    controller->Result(R"({"done":true})");
    EXPECT_EQ(grants, 1);
    EXPECT_FALSE(controller->loading->activeSelf());
    EXPECT_EQ(unit.CountShow(), 1);
}

TEST_F(AdsUnitTest, ASelfArmedUnitGrantsItsRewardAndArmsAgain) {
    AdsUnit* unit = nullptr;
    {
        auto scope = scene.Construct();
        unit = &AdsUnit::Build(*canvas, kit, "ShopGem", {300, 120});
        // Takes the place of an Init call: the unit arms itself and pays out `reward` instead of
        // running an action.
        unit->autoInit = true;
        unit->maxShow = 3;
        unit->reward = Korvel::system::Currency::CurrencyNeeded(Korvel::SpecialData::NameCurrency::Gem, 10);
    }
    auto* manager = Korvel::system::Currency::CurrencyManager::Instance();
    const double before = manager->CountCurrency(int(Korvel::SpecialData::NameCurrency::Gem)).ToDouble();
    EXPECT_EQ(Count(*unit), "3/3");
    // Init's first argument would appear here; a unit that arms itself shows no such text.
    EXPECT_EQ(unit->Shower_txt->text(), "");
    Press(*unit);
    WatchZone();
    // No reward shower in this scene: the grant lands at once.
    EXPECT_DOUBLE_EQ(manager->CountCurrency(int(Korvel::SpecialData::NameCurrency::Gem)).ToDouble(), before + 10);
    // Stays visible, unlike a unit armed from outside, because it arms itself again with two of
    // three views left.
    EXPECT_TRUE(unit->gameObject().activeSelf());
    EXPECT_EQ(Count(*unit), "2/3");
}

}  // namespace
