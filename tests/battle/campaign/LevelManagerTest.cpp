/*
 * Drives the campaign's progress through a fake battle controller that only logs what it is asked
 * to start. A test saves a place, wakes the manager and runs a frame, which starts the first
 * battle; it then reports victory, defeat or a kill, through the logged callbacks or on the
 * manager itself. Results are read from the secure store, the scene's static copies and the log.
 * Places count from 0, while locks and headers count from 1. Reopening the scene and store stands
 * for a restart.
 */
#include <gtest/gtest.h>

#include "CampaignFixture.h"
#include "economy/currency/ICurrencyShower.h"
#include "economy/reward/GlobalRewardShower.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "support/LogCapture.h"

namespace {

using Kind = Korvel::SpecialData::NameCurrency;
using Korvel::system::Currency::CurrencyManager;

// The test framework builds a new fixture for each test, so every test has its own folder, store
// and log. Within one test the log outlives Reopen, and tests that count starts afterwards clear
// it themselves.
class LevelManagerTest : public ::testing::Test, protected CampaignScene {
protected:
    // The place as saved and as the static copies hold it.
    std::pair<int, int> Saved() const {
        // The default of -1 tells a key that was never written from a saved 0.
        return {store->GetInt(LevelManager::StageKey, -1), store->GetInt(LevelManager::LevelKey, -1)};
    }
    std::pair<int, int> Copies() {
        const auto& place = scene->Statics<LevelManagerStatics>();
        return {place._IndexStage, place._Indexlvl};
    }
    // Gives the address inside the manager's own stages, so comparing it with a logged start
    // proves which level was handed over, not just that the numbers match. It holds only while the
    // stages vector is left alone.
    const StageEnemyData::Level* Level(int stage, int level) const {
        return &manager->stages[static_cast<size_t>(stage)].levels[static_cast<size_t>(level)];
    }
    // Starts the campaign at a saved place and clears what the start logged.
    void StartAt(int stage, int level) {
        // The place has to be stored before the frame that starts the campaign. That first start
        // stays in the log, so later counts include it: three victories after StartAt make four
        // starts. A failed assertion here leaves only this helper, not the calling test.
        SavePlace(stage, level);
        MakeManager();
        Frame();
        ASSERT_EQ(log.starts.size(), 1u);
    }
};

struct LockCase {
    int stage, level;  // the place, from 0
    Vector2Int lock;   // from 1
    bool reached;
};

// A lock opens when the place is in a later stage, or in the same stage at that level or beyond.
// Place (1, 2) is stage 2, level 3 counted from 1, so it opens (2, 3), while (1, 1) does not. Lock
// (1, 9) opens from stage 2 although the first stage has only 3 levels, because the stage alone
// decides there.
TEST_F(LevelManagerTest, LockRuleTable) {
    const LockCase cases[] = {
        {0, 0, {1, 1}, true},  // the very first level opens (1, 1)
        {0, 0, {1, 2}, false}, {0, 0, {2, 1}, false}, {0, 2, {1, 3}, true},  {0, 2, {1, 4}, false},
        {1, 1, {2, 3}, false}, {1, 2, {2, 3}, true},  {2, 0, {2, 3}, true},  // every later stage
        {1, 0, {1, 9}, true},  {1, 0, {2, 1}, true},  {1, 0, {2, 2}, false}, {1, 5, {3, 1}, false},
    };
    // No frame is run, so no battle starts and the place is changed only by the setters below. The
    // rows go back from (2, 0) to (1, 0) and expect (2, 2) to be shut, so setting a place must not
    // by itself count as having reached it for good.
    MakeManager();
    for (const LockCase& c : cases) {
        manager->indexStage(c.stage);
        manager->indexLvl(c.level);
        EXPECT_EQ(LevelManager::ChekUnlock(c.lock), c.reached)
            << "place " << c.stage << "," << c.level << " lock " << c.lock.x << "," << c.lock.y;
        EXPECT_EQ(LevelManager::ChekUnlock(*scene, c.lock), c.reached);
    }
}

TEST_F(LevelManagerTest, LocksAskedBeforeTheCampaignStartsSeeTheSavedPlace) {
    SavePlace(1, 2);
    // No level manager has read the place in this scene yet.
    EXPECT_TRUE(LevelManager::ChekUnlock({2, 3}));
    EXPECT_FALSE(LevelManager::ChekUnlock({2, 4}));
    // Asking about a lock is what loaded the place into the static copies, since no manager exists
    // in this test.
    EXPECT_EQ(Copies(), std::make_pair(1, 2));
}

TEST_F(LevelManagerTest, FirstActivationStartsTheSavedLevelOnce) {
    SavePlace(1, 2);
    MakeManager();
    // Waking the manager must not start a battle yet; the first frame does, and the second frame
    // must not start another.
    EXPECT_TRUE(log.starts.empty());
    Frame();
    Frame();
    ASSERT_EQ(log.starts.size(), 1u);
    // The flag is false for a campaign battle; the dungeon controller passes true.
    EXPECT_FALSE(log.starts[0].event);
    EXPECT_EQ(log.starts[0].lvl, Level(1, 2));
    EXPECT_EQ(log.starts[0].enviroment, "Env1");
    ASSERT_EQ(log.headers.size(), 1u);
    // The header names the level before the stage, both from 1, so place (1, 2) reads 3-2.
    EXPECT_EQ(log.headers[0], " نبرد 3-2");
}

TEST_F(LevelManagerTest, VictoriesClimbLevelsThenStages) {
    StartAt(0, 0);
    // The controller reports through the callbacks it was handed.
    log.starts.back().win();
    EXPECT_EQ(Saved(), std::make_pair(0, 1));
    // Calling Win directly has the same effect as the controller's callback. Stage 0 has 3 levels,
    // so the path is (0, 0), (0, 1), (0, 2) and then (1, 0).
    manager->Win();
    EXPECT_EQ(Saved(), std::make_pair(0, 2));
    // The last level of a stage leads to the first level of the next.
    manager->Win();
    EXPECT_EQ(Saved(), std::make_pair(1, 0));
    EXPECT_EQ(Copies(), std::make_pair(1, 0));
    ASSERT_EQ(log.starts.size(), 4u);
    EXPECT_EQ(log.starts.back().lvl, Level(1, 0));
    EXPECT_EQ(log.starts.back().enviroment, "Env1");
    EXPECT_EQ(log.headers.back(), " نبرد 1-2");
}

TEST_F(LevelManagerTest, VictoryOnTheLastLevelOfTheLastStageGoesRoundItAgainStronger) {
    StartAt(2, 1);
    // Copied by value before the victory, so the later comparisons have the numbers the round
    // started from.
    const StageEnemyData::SoldierEnemyData authored = Level(2, 0)->waves[0].soldiers[0].soldier;
    manager->Win();
    // The last stage has 2 levels, so after (2, 1) the campaign returns to the first level of that
    // stage and not to the start of the campaign.
    EXPECT_EQ(Saved(), std::make_pair(2, 0));
    EXPECT_EQ(manager->round(), 1);
    ASSERT_EQ(log.starts.size(), 2u);
    EXPECT_EQ(log.headers.back(), " نبرد 1-3");
    // Read from the level the controller was given. The manager's own stages keep the authored
    // numbers, as the last check of this test shows, so the growth of one round is not written
    // back into the content.
    const StageEnemyData::SoldierEnemyData& fought = log.starts.back().lvl->waves[0].soldiers[0].soldier;
    EXPECT_NEAR(fought.hp.ToDouble(), authored.hp.ToDouble() * LevelManager::RoundGrowth, 1e-9);
    EXPECT_NEAR(fought.damage.ToDouble(), authored.damage.ToDouble() * LevelManager::RoundGrowth, 1e-9);
    EXPECT_TRUE(LevelManager::ChekUnlock({3, 1}));
    // Going round the last stage must not count as reaching a fourth one.
    EXPECT_FALSE(LevelManager::ChekUnlock({4, 1}));
    // A defeat in a round stays in it; the next end of the stage starts a stronger one.
    manager->Win();
    manager->Lose();
    EXPECT_EQ(Saved(), std::make_pair(2, 0));
    EXPECT_EQ(manager->round(), 1);
    // From (2, 0) the first victory leads to (2, 1) and the second wraps round, which makes round
    // 2. The growth is then applied twice to the authored health.
    manager->Win();
    manager->Win();
    EXPECT_EQ(manager->round(), 2);
    EXPECT_NEAR(log.starts.back().lvl->waves[0].soldiers[0].soldier.hp.ToDouble(),
                authored.hp.ToDouble() * LevelManager::RoundGrowth * LevelManager::RoundGrowth, 1e-9);
    // Earlier stages are never made stronger.
    EXPECT_EQ(Level(2, 0)->waves[0].soldiers[0].soldier.hp, authored.hp);
}

TEST_F(LevelManagerTest, DefeatGoesOneLevelBackButNeverToAnEarlierStage) {
    // A defeat on (0, 2) goes to (0, 1), but on the first level of a stage it stays: (1, 0) is
    // fought again and does not fall back to (0, 2).
    const struct {
        int stage, level, afterStage, afterLevel;
    } cases[] = {{0, 2, 0, 1}, {0, 0, 0, 0}, {1, 0, 1, 0}, {1, 3, 1, 2}};
    for (const auto& c : cases) {
        // The log must be emptied for each case, because StartAt expects exactly one start in it.
        log = {};
        Reopen();
        StartAt(c.stage, c.level);
        LogCapture capture;
        log.starts.back().lose();
        EXPECT_TRUE(capture.Has("Lose"));
        EXPECT_EQ(Saved(), std::make_pair(c.afterStage, c.afterLevel)) << c.stage << "," << c.level;
        ASSERT_EQ(log.starts.size(), 2u);
        EXPECT_EQ(log.starts.back().lvl, Level(c.afterStage, c.afterLevel));
    }
}

TEST_F(LevelManagerTest, EveryVictoryLandingOnStage2Level3AsksForARating) {
    // The victories land on (1, 1), then (1, 2), which is stage 2, level 3 counted from 1. A
    // defeat goes back to (1, 1) and the next victory lands on (1, 2) again, so it asks a second
    // time. Moving on to (1, 3) does not ask.
    StartAt(1, 0);
    manager->Win();
    EXPECT_EQ(log.rates, 0);
    manager->Win();  // lands on (1, 2)
    EXPECT_EQ(log.rates, 1);
    manager->Lose();
    EXPECT_EQ(log.rates, 1);
    manager->Win();
    EXPECT_EQ(log.rates, 2);
    manager->Win();
    EXPECT_EQ(log.rates, 2);
}

TEST_F(LevelManagerTest, SavedPlaceSurvivesARestart) {
    StartAt(0, 2);
    manager->Win();
    manager->Win();  // (1, 1)
    // Flushes the store before closing it, as a normal exit would. The saved place (1, 1) then
    // opens lock (2, 2) but not (2, 3).
    Reopen();
    // The new scene's locks already know the place; the campaign resumes there.
    EXPECT_TRUE(LevelManager::ChekUnlock({2, 2}));
    EXPECT_FALSE(LevelManager::ChekUnlock({2, 3}));
    log = {};
    MakeManager();
    Frame();
    ASSERT_EQ(log.starts.size(), 1u);
    EXPECT_EQ(log.starts[0].lvl, Level(1, 1));
    EXPECT_EQ(log.headers[0], " نبرد 2-2");
}

TEST_F(LevelManagerTest, UnflushedPlaceIsLostLikeACrashButNeverDamaged) {
    StartAt(0, 0);
    // Puts (0, 0) on disk. The victory after it changes the store only in memory, so closing
    // without a flush must bring back the whole old place and not a mix of stage and level.
    store->Flush();
    manager->Win();
    Reopen(/*flush=*/false);
    EXPECT_EQ(Saved(), std::make_pair(0, 0));
}

TEST_F(LevelManagerTest, SavedPlaceOutsideTheContentIsMendedAndSavedBack) {
    const struct {
        int stage, level, mendedStage, mendedLevel;
    } cases[] = {
        {7, 0, 2, 1},    // past the last stage: the furthest level there is
        {0, 99, 0, 2},   // past a stage's last level: that level
        {-3, -1, 0, 0},  // below the start
        {1, -5, 1, 0},
    };
    for (const auto& c : cases) {
        log = {};
        Reopen();
        // Capturing begins before the start, because the mending happens during it; a place out of
        // range is put right without logging an error.
        LogCapture capture;
        StartAt(c.stage, c.level);
        EXPECT_EQ(Saved(), std::make_pair(c.mendedStage, c.mendedLevel)) << c.stage << "," << c.level;
        EXPECT_EQ(log.starts[0].lvl, Level(c.mendedStage, c.mendedLevel));
        EXPECT_EQ(capture.errors.size(), 0u);
    }
}

TEST_F(LevelManagerTest, WithoutContentOrControllerNothingStartsAndNothingBreaks) {
    LogCapture capture;
    LevelManager& lm = MakeManager();
    lm.stages.clear();
    // The frame makes the first attempt to start a battle. Win and Lose must then cope with an
    // empty list of stages, where there is no level to move to.
    Frame();
    lm.Win();
    lm.Lose();
    EXPECT_TRUE(log.starts.empty());
    EXPECT_TRUE(capture.HasError("LevelManager: no campaign content, no battle started"));

    lm.stages = {TestStage("Env0", 2)};
    lm.gamePlay.StartGame = nullptr;
    // Called by hand, since the first activation has already been used up by the frame above. With
    // content back in place, the missing controller is the only thing left to stop the battle.
    lm.StartGame();
    EXPECT_TRUE(capture.HasError("LevelManager: no battle controller, no battle started"));
}

TEST_F(LevelManagerTest, KillRewardWithoutFlyingIconsIsGrantedAtOnce) {
    StartAt(0, 0);
    CurrencyManager* currencies = CurrencyManager::Instance();
    ASSERT_NE(currencies, nullptr);
    const BigDouble before = currencies->CountCurrency(static_cast<int>(Kind::Gem));
    // One kill comes through the callback and one directly. Each pays 5, so the balance rises by
    // 10 without a frame passing.
    log.starts.back().addReward({3, 1, 0});
    manager->AddReward({0, 0, 0});
    EXPECT_EQ(currencies->CountCurrency(static_cast<int>(Kind::Gem)), before + BigDouble(10.0));
    // Granted with empty labels: no analytics event.
    EXPECT_TRUE(analytics.resources.empty());
}

// A balance display at a fixed canvas point.
class TargetDisplay final : public Korvel::system::Currency::ICurrencyShower {
public:
    engine::Vec3 posShow() const override { return {900, 1800, 0}; }
};

TEST_F(LevelManagerTest, KillRewardFliesToTheDisplayAndIsGrantedOnArrival) {
    // The shower makes its icons from this prefab by name. The factory has to work with and
    // without a parent, and must set the item's image itself.
    scene->RegisterPrefab(RewardShowerItem::PrefabName, [](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
        engine::GameObject& root = parent ? parent->CreateChild("Icon") : s.CreateObject("Icon");
        root.AddComponent<RewardShowerItem>().sr = &root.AddComponent<engine::UiImage>();
        return root;
    });
    engine::GameObject& camera = scene->CreateObject("Main Camera");
    camera.tag = "MainCamera";
    camera.AddComponent<engine::Camera>();
    engine::GameObject& canvas = scene->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& shower = canvas.CreateChild("Rewards").AddComponent<RewardShower>();
    shower.pool.parent = shower.gameObject();
    shower.pool.template_ = RewardShowerItem::PrefabName;
    auto& display = canvas.CreateChild("GemBar").AddComponent<TargetDisplay>();
    CurrencyManager* currencies = CurrencyManager::Instance();
    const int gem = static_cast<int>(Kind::Gem);
    // Registers the display as the place where gems fly to. The callback is empty because only the
    // display's position matters here.
    currencies->AddEvent(gem, engine::Callback<BigDouble>([](BigDouble) {}), &display);

    StartAt(0, 0);
    manager->rewardShower = &shower;
    const BigDouble before = currencies->CountCurrency(gem);
    log.starts.back().addReward({2, 1, 0});
    Frame();
    EXPECT_EQ(currencies->CountCurrency(gem), before);  // still flying
    EXPECT_EQ(manager->battleCoins(), BigDouble(5.0));  // but counted for the battle at the kill
    // Runs until the gems arrive, for at most 600 frames of 0.02 s, or 12 seconds, so a reward
    // that never lands fails the next check instead of hanging the test.
    for (int i = 0; i < 600 && currencies->CountCurrency(gem) == before; ++i) Frame();
    EXPECT_EQ(currencies->CountCurrency(gem), before + BigDouble(5.0));
    // Two more seconds, to catch a second grant from the same icon.
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_EQ(currencies->CountCurrency(gem), before + BigDouble(5.0));  // once only
}

TEST_F(LevelManagerTest, TheBattleCoinCounterCountsThisBattlesKillRewardsOnly) {
    std::vector<double> shown;
    SavePlace(0, 0);
    MakeManager();
    // Set before the first frame, so that the 0 shown when the battle starts is caught too.
    manager->showBattleCoins = [&shown](const BigDouble& coins) { shown.push_back(coins.ToDouble()); };
    Frame();
    ASSERT_EQ(log.starts.size(), 1u);
    EXPECT_EQ(shown, (std::vector<double>{0}));
    CurrencyManager* currencies = CurrencyManager::Instance();
    const int gem = static_cast<int>(Kind::Gem);
    const BigDouble before = currencies->CountCurrency(gem);
    // A copy, because the next start grows the log's vector and could leave a reference dangling,
    // while these callbacks are used after that.
    const BattleLog::Start first = log.starts.back();
    first.addReward({1, 0, 0});
    first.addReward({2, 0, 0});
    EXPECT_EQ(shown, (std::vector<double>{0, 5, 10}));
    EXPECT_EQ(manager->battleCoins(), BigDouble(10.0));

    // The next battle starts from 0; a kill of the battle before it that is reported late
    // goes to the balance but not to the new battle's counter.
    first.win();
    ASSERT_EQ(log.starts.size(), 2u);
    EXPECT_EQ(shown.back(), 0);
    first.addReward({3, 0, 0});
    EXPECT_EQ(shown.back(), 0);
    log.starts.back().addReward({1, 0, 0});
    EXPECT_EQ(shown.back(), 5);
    // Four kills of 5 reach the balance: two in the first battle, one reported late and one in the
    // second battle.
    EXPECT_EQ(currencies->CountCurrency(gem), before + BigDouble(20.0));

    // A defeat starts a battle too.
    log.starts.back().lose();
    EXPECT_EQ(shown.back(), 0);
    EXPECT_EQ(manager->battleCoins(), BigDouble(0.0));
}

TEST_F(LevelManagerTest, CallbacksOfAGoneManagerDoNothing) {
    StartAt(0, 0);
    // The callbacks are copied and called after their manager is destroyed, as a controller that
    // outlives the campaign might do. The frame lets the destruction finish, and the manager
    // pointer must not be used from there on.
    const BattleLog::Start start = log.starts.back();
    scene->Destroy(manager->gameObject());
    Frame();
    start.win();
    start.lose();
    start.addReward({});
    EXPECT_EQ(log.starts.size(), 1u);
    EXPECT_EQ(Saved(), std::make_pair(0, 0));
}

TEST_F(LevelManagerTest, ALockOnceReachedStaysOpenAfterADefeat) {
    StartAt(0, 1);
    manager->Win();  // reaches (1, 3)
    EXPECT_TRUE(LevelManager::ChekUnlock({1, 3}));
    // The place falls back to (0, 1), but the furthest place is stored apart from it and stays at
    // (0, 2), which counted from 1 is lock (1, 3).
    manager->Lose();
    EXPECT_EQ(Saved(), std::make_pair(0, 1));
    EXPECT_TRUE(LevelManager::ChekUnlock({1, 3}));
    EXPECT_FALSE(LevelManager::ChekUnlock({2, 1}));
    // Saved: a new scene, before any campaign starts, knows it too.
    Reopen();
    EXPECT_TRUE(LevelManager::ChekUnlock({1, 3}));
    EXPECT_EQ(store->GetInt(LevelManager::FurthestStageKey, -1), 0);
    EXPECT_EQ(store->GetInt(LevelManager::FurthestLevelKey, -1), 2);
}

TEST_F(LevelManagerTest, ThreeDefeatsOnALevelHoldTheHeroBelowItUntilItIsStronger) {
    BigDouble power(100.0);
    int pointed = 0;
    StartAt(1, 0);
    manager->heroPower = [&] { return power; };
    manager->pointAtAnvil = [&] { ++pointed; };
    std::vector<std::pair<int, int>> outcomes;
    manager->onOutcome.Add([&](int stage, int level, bool won) {
        outcomes.push_back({stage * 10 + level, won});
    });
    manager->Win();  // (1, 1)
    // The first two rounds lose on (1, 1), fall to (1, 0) and climb back. The third defeat
    // completes the row: it points at the anvil, and the victory on (1, 0) points again but no
    // longer climbs.
    for (int defeat = 1; defeat <= 3; ++defeat) {
        manager->Lose();
        EXPECT_EQ(pointed, defeat == 3 ? 1 : 0);
        manager->Win();
    }
    // The third victory below kept the hero there.
    EXPECT_EQ(Saved(), std::make_pair(1, 0));
    EXPECT_EQ(pointed, 2);
    manager->Win();
    EXPECT_EQ(Saved(), std::make_pair(1, 0));
    // A restart remembers the row.
    Reopen();
    MakeManager();
    Frame();
    // The hooks belong to the manager that went away with the old scene, so the new one needs them
    // set again. Power is still 100 here, so the hold must last.
    manager->heroPower = [&] { return power; };
    manager->pointAtAnvil = [&] { ++pointed; };
    manager->onOutcome.Add([&](int stage, int level, bool won) { outcomes.push_back({stage * 10 + level, won}); });
    manager->Win();
    EXPECT_EQ(Saved(), std::make_pair(1, 0));
    // Stronger, it tries again; a new row of defeats starts.
    power = BigDouble(150.0);
    manager->Win();
    EXPECT_EQ(Saved(), std::make_pair(1, 1));
    // One defeat after the release must not hold the hero. If the old row were still counted, the
    // victory that follows would stay on (1, 0).
    manager->Lose();
    manager->Win();
    EXPECT_EQ(Saved(), std::make_pair(1, 1));
    // One victory, six results in the loop, one more before the restart and four after it make 12.
    EXPECT_EQ(outcomes.size(), 12u);
    // An outcome names the level that was fought, not the place it led to: the defeat is reported
    // for (1, 1), and the victory after it for (1, 0).
    EXPECT_EQ(outcomes[1], std::make_pair(11, 0));
    EXPECT_EQ(outcomes[2], std::make_pair(10, 1));
}

TEST_F(LevelManagerTest, AStageThatSetsItsKillPayPaysThatInstead) {
    MakeManager();
    manager->stages[1].rewardKillEnemy = BigDouble(40.0);
    SavePlace(0, 0);
    // Stage 0 sets no pay of its own, so the manager's default of 5 gems applies. The answer
    // follows the place saved at the time of asking, with no frame run between the two calls, and
    // a stage's own pay replaces the count but not the currency.
    EXPECT_EQ(manager->KillReward().count, BigDouble(5.0));
    SavePlace(1, 2);
    EXPECT_EQ(manager->KillReward().count, BigDouble(40.0));
    EXPECT_EQ(manager->KillReward().type, static_cast<int32_t>(Kind::Gem));
}

}  // namespace
