// The house stand-ins behind the real facade: every path a player can meet on a desktop.
#include "ads/AdsBanner.h"
#include "ads/AdsFixture.h"
#include "ads/house/HouseAdvert.h"
#include "ads/house/HouseBannerStrip.h"
#include "ads/house/HousePlacementNetwork.h"
#include "ads/house/HouseZoneNetwork.h"
#include "platform/ui/Text.h"

namespace {

using Currency = Korvel::system::Currency::CurrencyNeeded;
using Kind = Korvel::SpecialData::NameCurrency;

// Each TEST_P body runs once for every TypeAds value listed in the instantiation below. advert and
// strip point at components owned by the scene and stay null until BuildHouse has run.
class HouseNetworkTest : public ads_test::AdsTest, public testing::WithParamInterface<TypeAds> {
protected:
    void SetUp() override { BuildHouse(GetParam(), HouseAdBehaviour{}); }

    // Both networks get the same behaviour, panel and strip, so a test body can drive whichever
    // network the type selects without asking which one it is.
    void BuildHouse(TypeAds type, HouseAdBehaviour behaviour) {
        Build(type);
        auto scope = scene.Construct();
        engine::GameObject& root = scene.CreateObject("House");
        root.AddComponent<engine::Canvas>();
        strip = &HouseBannerStrip::Build(root, kit);
        advert = &HouseAdvert::Build(root, kit);
        auto& p = root.AddComponent<HousePlacementNetwork>();
        auto& z = root.AddComponent<HouseZoneNetwork>();
        p.behaviour = z.behaviour = behaviour;
        p.advert = z.advert = advert;
        p.strip = z.strip = strip;
        controller->placementNetwork = p;
        controller->zoneNetwork = z;
        // The failure test runs each case for 6 seconds, past this limit, before it expects the
        // loading panel to be gone.
        controller->loadTimeout = 4;
    }
    // The sum of 0.1 steps is inexact, so a run may take one frame more than expected: ten
    // additions give slightly less than 1, and a run of 1 second takes 11 frames. Expected times
    // need some slack for this.
    void RunFor(double seconds) {
        for (double t = 0; t < seconds; t += 0.1) Frame(0.1f);
    }
    bool AdvertUp() const { return advert->window->activeSelf(); }
    bool Shown(const engine::Ref<engine::Button>& button) const { return button->gameObject().activeSelf(); }

    HouseAdvert* advert = nullptr;
    HouseBannerStrip* strip = nullptr;
};

// The advert is up within 1.2 seconds with its countdown at 5, reads 2 three seconds later, and
// 2.5 seconds after that offers the close button.
TEST_P(HouseNetworkTest, AFullViewCountsDownOffersCloseAndGrantsOnce) {
    AdsUnit& unit = MakeUnit("Speed", false);
    Press(unit);
    EXPECT_TRUE(controller->loading->activeSelf());
    EXPECT_FALSE(AdvertUp());
    RunFor(1.2);
    ASSERT_TRUE(AdvertUp());
    EXPECT_FALSE(controller->loading->activeSelf());
    EXPECT_FALSE(Shown(advert->close_btn));
    // Only the digit is looked for, so the wording around it may change.
    EXPECT_NE(advert->countdown_txt->text().find("5"), std::string::npos);
    RunFor(3);
    EXPECT_NE(advert->countdown_txt->text().find("2"), std::string::npos);
    EXPECT_FALSE(Shown(advert->close_btn));
    RunFor(2.5);
    ASSERT_TRUE(Shown(advert->close_btn));
    EXPECT_FALSE(Shown(advert->skip_btn));
    EXPECT_EQ(advert->notice_txt->text(), HouseAdvert::ReadyText);
    EXPECT_EQ(grants, 0);  // granted on close, once the advert is out of the way
    advert->close_btn->Press();
    // The second press checks that a repeated close does not grant the reward again.
    advert->close_btn->Press();
    EXPECT_FALSE(AdvertUp());
    EXPECT_EQ(grants, 1);
    EXPECT_FALSE(controller->Viewing());
}

TEST_P(HouseNetworkTest, ClosingEarlyWarnsFirstThenClosesWithoutTheReward) {
    AdsUnit& unit = MakeUnit("Speed", false);
    Press(unit);
    RunFor(2);
    ASSERT_TRUE(AdvertUp());
    advert->skip_btn->Press();
    EXPECT_TRUE(AdvertUp());
    EXPECT_EQ(advert->notice_txt->text(), HouseAdvert::WarningText);
    advert->skip_btn->Press();
    EXPECT_FALSE(AdvertUp());
    // Longer than what is left of the countdown, so a reward arriving late would still be counted.
    RunFor(6);
    EXPECT_EQ(grants, 0);
    EXPECT_FALSE(controller->Viewing());
    EXPECT_TRUE(unit.gameObject().activeSelf());
    // The next press plays a new advert.
    Press(unit);
    // Covers the load and the whole countdown, so the close button is up and this view pays.
    RunFor(7);
    advert->close_btn->Press();
    EXPECT_EQ(grants, 1);
}

TEST_P(HouseNetworkTest, EveryFailureGrantsNothingAndKeepsTheUnitArmed) {
    struct Case {
        const char* name;
        HouseAdBehaviour behaviour;
    };
    HouseAdBehaviour noFill, offline, failing;
    noFill.noFill = true;
    offline.offline = true;
    // Falls inside a countdown that starts at 5, so the view breaks off before it is complete.
    failing.failAfter = 2;
    for (const Case& c : {Case{"no fill", noFill}, Case{"offline", offline}, Case{"fails mid-view", failing}}) {
        SCOPED_TRACE(c.name);
        // The casts hold because BuildHouse put exactly these two types into the controller. Both
        // get the case's behaviour, since either may be the selected one.
        auto* zone = static_cast<HouseZoneNetwork*>(controller->zoneNetwork.get());
        auto* placement = static_cast<HousePlacementNetwork*>(controller->placementNetwork.get());
        zone->behaviour = placement->behaviour = c.behaviour;
        // A separate unit for each case keeps its CountShow apart from the other cases.
        AdsUnit& unit = MakeUnit(std::string("Unit ") + c.name, true);
        Press(unit);
        RunFor(6);
        EXPECT_EQ(grants, 0);
        EXPECT_FALSE(controller->Viewing());
        EXPECT_FALSE(controller->loading->activeSelf());
        EXPECT_TRUE(unit.gameObject().activeSelf());
        EXPECT_EQ(unit.CountShow(), 0);
        // An advert that did open stays up until it is closed, which has to happen before the next
        // case presses its unit. The grants are checked again afterwards because closing is what
        // pays after a full view.
        if (AdvertUp()) {
            // The failed video says so and offers only a close.
            EXPECT_EQ(advert->notice_txt->text(), HouseAdvert::FailedText);
            ASSERT_TRUE(Shown(advert->close_btn));
            advert->close_btn->Press();
            EXPECT_FALSE(AdvertUp());
        }
        EXPECT_EQ(grants, 0);
    }
}

// Showing only starts a load, so the strip is still hidden right after the call. HideBanner must
// work both on a visible strip and on a load in progress.
TEST_P(HouseNetworkTest, TheBannerStripShowsAfterItsLoadAndHidesOnHideBanner) {
    controller->ShowBanner();
    EXPECT_FALSE(strip->Shown());
    RunFor(1.2);
    EXPECT_TRUE(strip->Shown());
    controller->HideBanner();
    EXPECT_FALSE(strip->Shown());
    // Hidden before it loads: it never shows.
    controller->ShowBanner();
    controller->HideBanner();
    // The same time that was enough for the strip to appear above, so a load that ignored the hide
    // would be seen here.
    RunFor(1.2);
    EXPECT_FALSE(strip->Shown());
}

INSTANTIATE_TEST_SUITE_P(BothNetworks, HouseNetworkTest,
                         testing::Values(TypeAds::PlacementNetwork, TypeAds::ZoneNetwork),
                         [](const auto& info) {
                             // The returned word ends the test's name, as in
                             // BothNetworks/HouseNetworkTest.Name/Zone. GoogleTest requires these
                             // suffixes to be unique and made of letters, digits or underscores.
                             return info.param == TypeAds::PlacementNetwork ? "Placement" : "Zone";
                         });

class BillboardTest : public HouseNetworkTest {
protected:
    // These tests use TEST_F and have no parameter, so the inherited SetUp, which calls GetParam,
    // must not run. Each test calls BuildHouse itself.
    void SetUp() override {}
    // Call this last: the tests first put in place what the board depends on, such as the zone id
    // or the currency held.
    AdsBanner& MakeBoard() {
        auto scope = scene.Construct();
        engine::GameObject& world = scene.CreateObject("World");
        return AdsBanner::Build(world, *canvas, kit, 0, 0);
    }
};

TEST_F(BillboardTest, TheNativeAdvertFillsTheBillboardsElements) {
    BuildHouse(TypeAds::PlacementNetwork, HouseAdBehaviour{});
    settings.ZoneID = ads_test::kGuid;
    AdsBanner& board = MakeBoard();
    EXPECT_FALSE(board.bilbord->activeSelf());
    RunFor(1.2);
    ASSERT_TRUE(board.bilbord->activeSelf());
    ASSERT_TRUE(board.title);
    EXPECT_EQ(board.title->GetComponent<engine::Text>()->text(), "آهنگر");
    // Every element must both exist and carry a Button; one without it could not take a press.
    for (const auto& element : {board.advertiser, board.banner, board.description, board.icon, board.title,
                                board.adChoices, board.cta})
        EXPECT_TRUE(element && element->GetComponent<engine::Button>());
    board.cta->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(log.Has("native: click"));
}

TEST_F(BillboardTest, HoldingTheAdFreeAmountHidesTheBillboard) {
    BuildHouse(TypeAds::ZoneNetwork, HouseAdBehaviour{});
    // One unit of Ads is held before the board is built. The board must then stay hidden beyond
    // the usual load time and keep no advert id.
    Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency(Currency(Kind::Ads, 1), "", "");
    AdsBanner& board = MakeBoard();
    RunFor(1.2);
    EXPECT_FALSE(board.bilbord->activeSelf());
    EXPECT_TRUE(board._adId.empty());
}

}  // namespace
