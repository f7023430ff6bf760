/*
 * Flies arrows, homing shots and mortar shells at characters placed by hand and checks who loses
 * health and when the projectile is gone. A typical case instantiates a prefab, calls Born with
 * the damage, start point and target, then steps the scene until the flight must be over. Play is
 * stopped in SetUp, so the soldiers stay where a test puts them. In the last case a tower launches
 * the shell instead of the test.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/ArrowBullet.h"
#include "battle/DirectBullet.h"
#include "battle/MortarBullet.h"
#include "battle/MortarTower.h"
#include "platform/physics/CircleCollider2D.h"

namespace {

// Three sturdy soldiers placed by hand; nothing walks, projectiles fly.
class ProjectileTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Start(Level({Soldier(1000, 0), Soldier(1000, 0), Soldier(1000, 0)}));
        // Play stops after Start, which has to put the three soldiers in enemy->alives first; at()
        // throws if fewer are there.
        GameManager::SetPlaying(false);
        for (int i = 0; i < 3; ++i) foes.push_back(enemy->alives.at(size_t(i)));
    }
    template <class T>
    T& Launch(const std::string& prefab) {
        engine::GameObject* made = scene.Instantiate(prefab);
        return *made->GetComponent<T>();
    }
    static void Place(Characater& c, engine::Vec2 at) { c.transform().SetPosition({at.x, at.y, 0}); }
    std::vector<Characater*> foes;
};

TEST_F(ProjectileTest, AnArrowPassesThroughItsOwnSideAndHitsTheFirstOpponent) {
    Place(hero(), {-4, 0});
    Place(*foes[0], {0, 0});  // in the path, same side as the shooter
    Place(*foes[1], {20, 0});
    Place(*foes[2], {21, 0});
    auto& arrow = Launch<ArrowBullet>("Arrow");
    arrow.Born(true, BigDouble(30.0), {4, 0}, hero(), false, 0, false, nullptr);
    Seconds(2);
    EXPECT_EQ(foes[0]->nowHp, BigDouble(1000.0));
    EXPECT_EQ(hero().nowHp, hero().maxHp() - BigDouble(30.0));
    EXPECT_TRUE(scene.FindObjectsOfType<ArrowBullet>().empty());
}

TEST_F(ProjectileTest, AnArrowThatMissesLandsAndIsDestroyedAfterItsLingering) {
    Place(hero(), {-30, 0});
    auto& arrow = Launch<ArrowBullet>("Arrow");
    arrow.timeAlive = 1;
    Characater& aim = *foes[0];
    Place(aim, {-4, 0});
    arrow.Born(false, BigDouble(30.0), {4, 0}, aim, false, 0, false, nullptr);
    Place(aim, {-10, 0});  // the arrow flies at where its target stood
    // For an arrow, speed is waited out as the length of the flight in seconds. This stops 0.2 s
    // after the landing, within the timeAlive of 1, and the further 1.2 s below passes its end.
    Seconds(arrow.speed + 0.2);
    EXPECT_FALSE(scene.FindObjectsOfType<ArrowBullet>().empty());
    Seconds(1.2);
    EXPECT_TRUE(scene.FindObjectsOfType<ArrowBullet>().empty());
    EXPECT_EQ(aim.nowHp, BigDouble(1000.0));
}

TEST_F(ProjectileTest, AnArrowFromBelowClearsItsTarget) {
    ArcFlight low, high;
    low.Start({0, -2}, {5, 1});
    high.Start({0, 3}, {5, 1});
    EXPECT_FLOAT_EQ(high.targetHeigth, high.heigth);
    // The climb from y -2 to y 1 is 3, which is added to the arc's own height; from y 3 the target
    // lies lower and nothing is added.
    EXPECT_FLOAT_EQ(low.targetHeigth, 3 + low.heigth);
}

TEST_F(ProjectileTest, AHomingShotWithArea2HitsEveryEnemyWithin2OfItsArrival) {
    Place(*foes[0], {0, 0});     // the target: arrival point (0, 0.5)
    Place(*foes[1], {1.5f, 0.5f});
    // Measured from (0, 0.5) this one is 2.6 away and keeps its health, while the one at 1.5 is
    // inside the radius of 2.
    Place(*foes[2], {2.6f, 0.5f});
    auto& shot = Launch<DirectBullet>("Shot");
    shot.Born(false, BigDouble(40.0), {-6, 0}, *foes[0], true, 2, false, nullptr);
    Seconds(0.3);
    Place(*foes[0], {0, 0});
    Seconds(1.5);
    EXPECT_EQ(foes[0]->nowHp, BigDouble(960.0));
    EXPECT_EQ(foes[1]->nowHp, BigDouble(960.0));
    EXPECT_EQ(foes[2]->nowHp, BigDouble(1000.0));
    EXPECT_TRUE(scene.FindObjectsOfType<DirectBullet>().empty());
}

TEST_F(ProjectileTest, AHomingShotChasesItsMovingTargetAndHitsOnlyIt) {
    Place(*foes[0], {0, 0});
    Place(*foes[1], {-3, 0.5f});  // on the first path, not hit
    auto& shot = Launch<DirectBullet>("Shot");
    shot.speed = 4;
    shot.Born(false, BigDouble(40.0), {-6, 0.5f}, *foes[0], false, 0, false, nullptr);
    for (int i = 0; i < 20; ++i) {
        Place(*foes[0], {float(i) * 0.05f, 0});
        Steps(1);
    }
    Seconds(3);
    EXPECT_EQ(foes[0]->nowHp, BigDouble(960.0));
    EXPECT_EQ(foes[1]->nowHp, BigDouble(1000.0));
}

TEST_F(ProjectileTest, AShotArrivingAtADeadTargetDealsNothingAndPaysNothing) {
    Place(*foes[0], {0, 0});
    auto& shot = Launch<DirectBullet>("Shot");
    shot.Born(false, BigDouble(40.0), {-6, 0}, *foes[0], false, 0, false, nullptr);
    // The target dies while the shot is in the air; its one kill is counted here, and the arrival
    // must not count a second.
    foes[0]->Damage(BigDouble(5000.0), false, false, nullptr);
    EXPECT_EQ(kills, 1);
    Seconds(2);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(foes[0]->nowHp, BigDouble(0.0));
}

TEST_F(ProjectileTest, AShellLandsOnEveryOpponentWithinItsBlast) {
    Place(*foes[0], {0, 0});
    Place(*foes[1], {1, 0});
    Place(*foes[2], {3, 0});
    auto& shell = Launch<MortarBullet>("Shell");
    shell.Born(false, BigDouble(50.0), {-6, 0}, *foes[0], true, 1.5f, false, nullptr);
    // The damage falls delayDamage after a flight of speed seconds, so both are waited out, with
    // 0.1 s to spare.
    Seconds(shell.speed + shell.flight.delayDamage + 0.1);
    EXPECT_EQ(foes[0]->nowHp, BigDouble(950.0));
    EXPECT_EQ(foes[1]->nowHp, BigDouble(950.0));
    EXPECT_EQ(foes[2]->nowHp, BigDouble(1000.0));
}

TEST_F(ProjectileTest, TheTowerFiresThenWaitsForATapOnItself) {
    // The scope stays open until target, gun and fireRate are set and is then closed by hand;
    // after that the aim no longer has the tower as its parent.
    auto scope = std::make_optional(scene.Construct());
    engine::GameObject& towerObject = scene.CreateObject("Tower");
    towerObject.transform().localPosition = {-2, 0, 0};
    towerObject.AddComponent<engine::CircleCollider2D>().radius = 0.5f;
    engine::GameObject& aim = towerObject.CreateChild("Aim");
    aim.transform().localPosition = {2, 0, 0};  // (0, 0) in the world
    MortarTower& tower = towerObject.AddComponent<MortarTower>();
    tower.target = &aim;
    tower.gun = "Shell";
    tower.fireRate = 1;
    scope.reset();
    EXPECT_EQ(aim.parent(), nullptr);
    Steps(2);
    EXPECT_EQ(tower.state, MortarTower::State::Find);
    EXPECT_EQ(scene.FindObjectsOfType<MortarBullet>().size(), 1u);
    Place(*foes[0], {0, 0});
    Seconds(2);
    // Exactly one shellDamage is gone after two seconds, so no second shell has landed while the
    // tower waits in Find.
    EXPECT_EQ(foes[0]->nowHp, BigDouble(1000.0 - tower.shellDamage));
    EXPECT_EQ(tower.state, MortarTower::State::Find);  // no tap, no reload
}

}  // namespace
