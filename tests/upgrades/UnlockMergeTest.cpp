/*
 * Checks how two remote values, "MergeOpen" and "MergeIndexPrice", open the merge button and
 * choose its price table. Open builds the objects, Start runs their first frame, and Publish
 * delivers remote values before or after that. What was received is kept in the plain store, which
 * the tests read directly and carry across restarts.
 */
#include <gtest/gtest.h>

#include "support/DeviceFixture.h"
#include "support/LogCapture.h"
#include "upgrades/UnlockMerge.h"
#include "upgrades/UpgradeData.h"
#include "upgrades/UpgradeSingle.h"

using Korvel::Tool::Upgrade::UpgradeData;
using Korvel::Tool::Upgrade::UpgradeSingle;

class UnlockMergeTest : public DeviceFixture {
protected:
    UnlockMergeTest() {
        for (int i = 0; i < 3; ++i) {
            tables[i].assetName = "Merge_" + std::to_string(i);
            tables[i].levels.resize(2);
        }
    }
    // The merge button with its lock marker, and the price-table chooser; both started.
    void Open() {
        auto scope = scene->Construct();
        engine::GameObject& button = scene->CreateObject("Merge");
        unlock = &button.AddComponent<UnlockMerge>();
        lock = &scene->CreateObject("Lock");
        unlock->lockObj = lock;
        // Campaign position needed besides the remote "MergeOpen".
        unlock->_unlock = {1, 5};
        engine::GameObject& panel = scene->CreateObject("MergePanel");
        single = &panel.AddComponent<UpgradeSingle>();
        test = &panel.AddComponent<GaAbTest>();
        test->upgrader = single;
        // The order matters: the remote number is the index into this list.
        for (UpgradeData& table : tables) test->datas.push_back(&table);
    }
    void Start() { scene->Step(0); }

    UpgradeData tables[3];
    UnlockMerge* unlock = nullptr;
    engine::GameObject* lock = nullptr;
    UpgradeSingle* single = nullptr;
    GaAbTest* test = nullptr;
};

TEST_F(UnlockMergeTest, OfflineBothKeysStayZeroAndAreAskedAgainAtTheNextStart) {
    // Already past the required {1, 5}, so only the missing remote value keeps the lock on.
    Campaign(2, 1);
    Open();
    Start();
    EXPECT_FALSE(unlock->Unlocked());
    EXPECT_TRUE(lock->activeSelf());
    EXPECT_EQ(single->data, &tables[0]);
    // The fallback of -1 tells a key that was not written from a stored 0.
    EXPECT_EQ(plain->GetInt("MergeOpen", -1), -1);  // nothing stored while nothing came

    Restart(60);
    // Builds the objects anew and points unlock, lock and single at them, as the checks below use
    // these members.
    Open();
    Start();
    analytics.Publish({{"MergeOpen", "1"}, {"MergeIndexPrice", "1"}});
    EXPECT_EQ(plain->GetInt("MergeOpen", 0), 1);
    EXPECT_TRUE(unlock->Unlocked());
    EXPECT_FALSE(lock->activeSelf());
    EXPECT_EQ(single->data, &tables[1]);
}

TEST_F(UnlockMergeTest, ARemotePriceTableOfTwoSticksWhateverComesLater) {
    Open();
    Start();
    analytics.Publish({{"MergeIndexPrice", "2"}});
    EXPECT_EQ(single->data, &tables[2]);
    // A table already received is kept, so the later 1 changes nothing.
    analytics.Publish({{"MergeIndexPrice", "1"}});
    EXPECT_EQ(single->data, &tables[2]);

    Restart(60);
    // Published ahead of the objects, so the stored 2 has to win at the start as well.
    analytics.Publish({{"MergeIndexPrice", "0"}});
    Open();
    Start();
    EXPECT_EQ(single->data, &tables[2]);
    EXPECT_EQ(plain->GetInt("MergeIndexPrice", 0), 2);
}

TEST_F(UnlockMergeTest, AnOpenFeatureWaitsForTheCampaignAndAnUnknownTableFallsBack) {
    analytics.Publish({{"MergeOpen", "1"}, {"MergeIndexPrice", "7"}});  // before the start
    Campaign(1, 4);
    Open();
    LogCapture log;
    Start();
    EXPECT_EQ(plain->GetInt("MergeOpen", 0), 1);
    EXPECT_FALSE(unlock->Unlocked());  // the campaign is one level short
    EXPECT_TRUE(lock->activeSelf());
    // Index 7 is outside the three tables, so table 0 is used and an error is logged.
    EXPECT_EQ(single->data, &tables[0]);
    EXPECT_TRUE(log.HasError("GaAbTest: no price table 7, the first is used"));
    EXPECT_TRUE(log.Has("GAAAAAAAA"));

    Campaign(1, 5);
    // Evaluates the lock again, now that the campaign has reached {1, 5}.
    unlock->Init();
    EXPECT_FALSE(lock->activeSelf());
}

TEST_F(UnlockMergeTest, ARemoteValueThatIsNoNumberCountsAsZero) {
    Open();
    Start();
    analytics.Publish({{"MergeOpen", "yes"}});
    // Here 0 is really stored: the fallback would have given -1.
    EXPECT_EQ(plain->GetInt("MergeOpen", -1), 0);
    EXPECT_FALSE(unlock->Unlocked());
}
