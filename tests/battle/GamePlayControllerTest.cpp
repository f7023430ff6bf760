/*
 * Plays whole battles in fixed time steps and checks how they end: the delays before a defeat is
 * reported, the passing of waves, pausing, speed and the limits of the field. Each test starts a
 * level through the fixture, whose callbacks add to wins, losses and kills, then steps the scene
 * and reads those counters. Many tests run on well after the expected outcome, because a second
 * report would only show up later.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BattleFixture.h"
#include "battle/BattleEffects.h"
#include "battle/BattleSystem.h"

namespace {

class GamePlayControllerTest : public BattleFixture {
protected:
    // Steps until `done` holds (at most `limit` seconds); the game time then.
    template <class F>
    double Until(F done, double limit = 60) {
        // Reaching the limit is not reported as a failure: the time is returned either way, so the
        // caller has to check the condition itself.
        const double end = scene.time().time + limit;
        while (!done() && scene.time().time < end) Steps(1);
        return scene.time().time;
    }
};

TEST_F(GamePlayControllerTest, TheLostCallbackComes5Point5SecondsAfterTheKillingBlowAndOnlyOnce) {
    std::vector<std::string> banners;
    scene.Statics<BattleEffects>().showEndLvl = [&](const std::string& text) { banners.push_back(text); };
    // One blow of 1e9 is meant to kill the hero, while the same amount of health keeps the soldier
    // standing, so the battle can only be lost.
    Start(Level({Soldier(1e9, 1e9)}));
    const double blow = Until([&] { return hero().isDead; });
    ASSERT_TRUE(hero().isDead);
    Seconds(5.4);
    EXPECT_EQ(losses, 0);
    const double lost = Until([&] { return losses > 0; });
    // Each of the three chained waits resumes on the first frame at or after its end.
    EXPECT_GE(lost - blow, 5.5 - 1e-3);
    // Each of the three waits may overrun by up to one step, hence three steps of slack; 1e-3
    // absorbs rounding.
    EXPECT_LE(lost - blow, 5.5 + 3 * engine::Time::FixedDeltaTime + 1e-3);
    ASSERT_FALSE(banners.empty());
    EXPECT_EQ(banners.back(), GamePlayController::LoseBanner);
    Seconds(10);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);
}

TEST_F(GamePlayControllerTest, AbandoningAnEventBattleReportsAfterHalfASecondAndTheHerosDeathAddsNothing) {
    Start(Level({Soldier(1e9, 1e9)}), true);
    EXPECT_TRUE(controller->Event());
    controller->Lose(false);
    // The two runs bracket the half second: nothing yet at 0.46, reported by 0.52.
    Seconds(0.46);
    EXPECT_EQ(losses, 0);
    Seconds(0.06);
    EXPECT_EQ(losses, 1);
    hero().Damage(BigDouble(1e12), true, false, nullptr);  // dies after the abandon
    // Longer than the 5.5 seconds a defeat by death takes, so a second loss from this death would
    // be counted.
    Seconds(8);
    EXPECT_EQ(losses, 1);
    EXPECT_EQ(wins, 0);
}

TEST_F(GamePlayControllerTest, AnAbandonDuringTheDefeatDelayChangesNothing) {
    Start(Level({Soldier(1e9, 1e9)}), true);
    Until([&] { return hero().isDead; });
    // Lands inside the 5.5 second delay, so the abandon meets a defeat already under way. The 8
    // seconds that follow outlast both, and still only one loss may arrive.
    Seconds(2.5);
    controller->Lose(false);
    Seconds(8);
    EXPECT_EQ(losses, 1);
}

TEST_F(GamePlayControllerTest, ANewBattleCancelsTheDefeatOfTheOneItReplaces) {
    Start(Level({Soldier(1e9, 1e9)}));
    Until([&] { return hero().isDead; });
    Seconds(3);  // the defeat is waiting
    // A soldier without damage cannot kill the hero, so any loss counted from here on would belong
    // to the replaced battle. That one had about 2.5 seconds left to wait.
    const StageEnemyData::Level calm = Level({Soldier(10, 0)});
    Start(calm);
    Seconds(8);
    EXPECT_EQ(losses, 0);
    EXPECT_FALSE(hero().isDead);
}

TEST_F(GamePlayControllerTest, WavesEndWhenAllAreDeadAndTheHeroReachedItsEndThenTheLevelIsWonOnce) {
    // Far above the soldiers' 10 health, so one hit is enough for each of them.
    equipment.damage = BigDouble(1000.0);
    friendSide->Refresh();
    const StageEnemyData::Level level = Level({Soldier(10, 1), Soldier(10, 1, {0.9f, 0.3f})}, 3);
    Start(level);
    EXPECT_EQ(enemy->alive, 2);
    EXPECT_TRUE(EnemyManager::IsActive());
    // Waves count from 0, so 1 means the second has begun and the first has paid its two kills.
    // Three waves of two make the 6 expected at the end.
    Until([&] { return enemy->wave == 1; });
    EXPECT_EQ(kills, 2);
    // The hero is back at its start for the next wave.
    EXPECT_NEAR(hero().position2().x, -6, 0.1);
    Until([&] { return wins > 0; });
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(kills, 6);
    EXPECT_FALSE(controller->IsPlaying);
    Seconds(5);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(losses, 0);
}

TEST_F(GamePlayControllerTest, AnEmptyWaveEndsWhenTheHeroReachesItsEndPoint) {
    // With no soldiers there is no last kill to end a wave, so only the hero's walk can carry the
    // battle through both.
    Start(Level({}, 2));
    EXPECT_EQ(enemy->alive, 0);
    EXPECT_FALSE(EnemyManager::IsActive());
    Until([&] { return wins > 0; });
    EXPECT_EQ(wins, 1);
}

TEST_F(GamePlayControllerTest, WhileNotPlayingNobodyWalksOrAttacks) {
    Start(Level({Soldier(100, 5)}));
    GameManager::SetPlaying(false);
    Characater& foe = *enemy->alives.at(0);
    // Puts the foe within the hero's reach, so that only the paused state keeps them from
    // fighting. Resuming below confirms it, as the foe then loses health.
    foe.transform().SetPosition({hero().position2().x + 1, 0, 0});
    const engine::Vec2 heroAt = hero().position2(), foeAt = foe.position2();
    Seconds(5);
    EXPECT_EQ(hero().position2(), heroAt);
    EXPECT_EQ(foe.position2(), foeAt);
    EXPECT_EQ(hero().nowHp, hero().maxHp());
    EXPECT_EQ(foe.nowHp, foe.maxHp());
    GameManager::SetPlaying(true);
    Seconds(5);
    EXPECT_LT(foe.nowHp, foe.maxHp());
}

TEST_F(GamePlayControllerTest, AnEnemyKilledTwicePaysOnce) {
    Start(Level({Soldier(100, 0), Soldier(100, 0)}));
    GameManager::SetPlaying(false);
    Characater& foe = *enemy->alives.at(0);
    foe.Damage(BigDouble(500.0), false, false, nullptr);
    foe.Damage(BigDouble(500.0), false, false, nullptr);
    // The area hit is centred on the soldier already dead and must pay for the second one only.
    // Paying for the repeated blow or for the body again would give 3 or 4.
    enemy->DamageArea(foe.position2(), BigDouble(500.0), 100, false, nullptr);
    EXPECT_EQ(kills, 2);  // the second soldier fell to the area hit
    EXPECT_EQ(enemy->alive, 0);
    EXPECT_TRUE(enemy->alives.empty());
}

TEST_F(GamePlayControllerTest, TheFasterSpeedLastsUntilTheNextBattle) {
    const StageEnemyData::Level level = Level({Soldier(10, 0)});
    Start(level);
    controller->TimesUp();
    EXPECT_FLOAT_EQ(scene.time().timeScale, 1.5f);
    // Shows that the faster speed does not run out by itself; the next Start resets it.
    Seconds(3);
    EXPECT_FLOAT_EQ(scene.time().timeScale, 1.5f);
    Start(level);
    EXPECT_FLOAT_EQ(scene.time().timeScale, 1.f);
}

TEST_F(GamePlayControllerTest, DeadBodiesStayAfterADefeatUntilTheNextSpawn) {
    Start(Level({Soldier(1e9, 1e9), Soldier(1e9, 0)}));
    Until([&] { return hero().isDead; });
    Seconds(2.1);
    EXPECT_EQ(enemy->alive, 0);  // the living list was emptied by the defeat
    int shown = 0;
    // The bodies are counted in the pool, because the defeat has already emptied alives.
    for (auto& body : enemy->pool.Items) shown += body->gameObject().activeSelf();
    EXPECT_EQ(shown, 2);
}

// An archer spawned beyond the edge of the field walks onto it before its first shot, and
// the hero chasing it stays on the field; without a field it shoots from where it spawned.
TEST_F(GamePlayControllerTest, FightersAttackOnlyFromTheField) {
    // The soldier refers to the part, and the part to the template, by pointer, so both must stay
    // alive while the battles run.
    ItemPart bow;
    GunTemplate bowTemplate{"Gun_Bow", "", false};
    bow.name = "Bow";
    bow.gun = &bowTemplate;
    // The side stands at 4, soldiers spawn 2 in front of it and the pivot adds 4: 10 before the
    // random spread, well outside a field of 6.5.
    StageEnemyData::SoldierInfo archer = Soldier(1e9, 1, {4, 0});  // spawns at about x = 10
    archer.soldier.gun = &bow;
    struct Case {
        float field;
        bool fromTheField;
    };
    for (const Case c : {Case{0, false}, Case{6.5f, true}}) {
        SCOPED_TRACE(c.field);
        BattleSystem::Of(scene).fieldHalfWidth = c.field;
        Start(Level({archer}));
        Characater* shooter = enemy->alives.at(0);
        float heroFurthest = -1e9f;
        Until([&] {
            // Recorded at every step, not just at the end, so that even a brief step off the field
            // is noticed.
            heroFurthest = std::max(heroFurthest, hero().position2().x);
            return shooter->state == Characater::State::Fire;
        });
        ASSERT_EQ(shooter->state, Characater::State::Fire);
        // Checked in both directions: with a field of 0 the shot must come from outside 6.5, which
        // shows that the limit is what brings the archer in.
        EXPECT_EQ(std::abs(shooter->position2().x) <= 6.5f, c.fromTheField) << shooter->position2().x;
        if (c.fromTheField) {
            Seconds(10);
            heroFurthest = std::max(heroFurthest, hero().position2().x);
            EXPECT_LE(heroFurthest, 6.5f);
        }
    }
}

}  // namespace
