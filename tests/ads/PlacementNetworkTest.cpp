/*
 * Covers the network that has to be configured and loaded before it can show an advert. A press
 * registers a listener and waits until the network reports a load; a close or an error sent to
 * that listener then ends the view. An empty listener list afterwards shows that the view left
 * nothing behind.
 */
#include "ads/AdsFixture.h"

namespace {

using ads_test::AdsTest;

class PlacementNetworkTest : public AdsTest {
protected:
    void SetUp() override { Build(TypeAds::PlacementNetwork); }
};

TEST_F(PlacementNetworkTest, ALoadedAdvertShowsAndARewardedCloseGrantsOnce) {
    AdsUnit& unit = MakeUnit("Speed", false);
    placement->loaded = true;
    Press(unit);
    EXPECT_EQ(placement->configures, 1);
    EXPECT_EQ(placement->shows.size(), 1u);
    EXPECT_TRUE(log.Has("Load Ads"));
    EXPECT_TRUE(log.Has("Show Ads"));
    placement->Closed(true);
    // A repeated close must not grant again.
    placement->Closed(true);
    EXPECT_EQ(grants, 1);
    EXPECT_TRUE(placement->listeners.empty());
}

TEST_F(PlacementNetworkTest, APressWaitsForTheLoadAndGivesUpAfterTheTimeout) {
    AdsUnit& unit = MakeUnit("Speed", false);
    Press(unit);
    EXPECT_TRUE(placement->shows.empty());
    EXPECT_TRUE(controller->loading->activeSelf());
    Frame();
    placement->loaded = true;
    // The wait looks at the load again as frames pass, so the advert appears in the frame after
    // `loaded` turns true.
    Frame();
    EXPECT_EQ(placement->shows.size(), 1u);
    EXPECT_FALSE(controller->loading->activeSelf());
    placement->Closed(false);

    // Without a network nothing ever loads: the wait ends with nothing granted.
    placement->loaded = false;
    Press(unit);
    // At most 100 steps of 0.25 seconds, or 25 seconds of scene time, so a wait that never ended
    // would fail the test instead of hanging it.
    for (int i = 0; i < 100 && controller->Viewing(); ++i) Frame(0.25f);
    EXPECT_FALSE(controller->Viewing());
    EXPECT_EQ(grants, 0);
    EXPECT_TRUE(unit.gameObject().activeSelf());
    EXPECT_TRUE(placement->listeners.empty());
}

// Listeners of presses that ended without a reward must not hear a later view.
TEST_F(PlacementNetworkTest, ALaterRewardedViewGrantsOnceAfterUnrewardedOnes) {
    AdsUnit& unit = MakeUnit("Gift", false, 5);
    placement->loaded = true;
    Press(unit);
    placement->Closed(false);
    Press(unit);
    placement->Error("no fill");
    Press(unit);
    // Three presses leave one listener, because the two views that ended unrewarded removed
    // theirs.
    EXPECT_EQ(placement->listeners.size(), 1u);
    placement->Closed(true);
    EXPECT_EQ(grants, 1);
    EXPECT_EQ(unit.CountShow(), 1);
}

TEST_F(PlacementNetworkTest, TheBannerShowsWhenLoadedAndHidesWithTheOthers) {
    controller->ShowBanner();
    ASSERT_TRUE(placement->bannerLoaded);
    // Running the stored callback stands for the load finishing; the first banner has handle 1.
    placement->bannerLoaded();
    EXPECT_TRUE(controller->bannerReady);
    EXPECT_TRUE(log.Has("Banner Loaded"));
    EXPECT_EQ(placement->bannerShown, 1);
    controller->HideBanner();
    EXPECT_EQ(placement->bannerShown, 0);
    EXPECT_FALSE(controller->showingBanner);
}

TEST_F(PlacementNetworkTest, AMalformedApplicationKeyConfiguresNothing) {
    // The last group of twelve digits is missing, so the key is refused before Configure is
    // called.
    controller->placementNetworkKey = "0a1b2c3d-4e5f-6071-8293";
    AdsUnit& unit = MakeUnit("Speed", false);
    Press(unit);
    EXPECT_EQ(placement->configures, 0);
    EXPECT_TRUE(placement->loadsAsked.empty());
    EXPECT_FALSE(controller->Viewing());
    EXPECT_FALSE(log.errors.empty());
}

}  // namespace
