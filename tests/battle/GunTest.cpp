/*
 * Checks how a weapon computes damage, times its hits and rolls for criticals and bonus attacks.
 * The battle is paused with a target already assigned, so the tests set passives on the hero and
 * then call Fire, CalculateDamage or SubmitDamage directly. Only the attack speed test resumes
 * play, because it has to wait for a hit to land.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/Bulllet.h"

namespace {

using Ability = ItemCategoryData::Ability;

// A battle with one sturdy soldier standing in the hero's reach; nothing moves by itself.
class GunTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Start(Level({Soldier(1e6, 0)}));
        GameManager::SetPlaying(false);
        foe = enemy->alives.at(0);
        foe->transform().SetPosition({hero().position2().x + 1, 0, 0});
        // Assigned by hand, since the tests call the gun directly while the battle is paused.
        gun().target = foe;
        gun().haveTarget = true;
    }
    Gun& gun() { return *hero().gun; }
    void SetPassive(Ability a, float value) { hero().passives[size_t(a)] = {"", a, value}; }
    Characater* foe = nullptr;
};

TEST_F(GunTest, CriticalChanceAndDamage) {
    struct Case {
        float chance, critDamage;
        double expected;
        bool critical;
    };
    // A critical doubles the base 10 to 20, and 50 critical damage adds half the base again: 10 *
    // 2.5 = 25.
    for (const Case& c : {Case{100, 0, 20, true}, Case{0, 0, 10, false}, Case{100, 50, 25, true}}) {
        SetPassive(Ability::Critical_Chance, c.chance);
        SetPassive(Ability::Critical_Damage, c.critDamage);
        // Repeated because a chance of 0 or 100 must hold on every roll, not just on one.
        for (int roll = 0; roll < 30; ++roll) {
            EXPECT_EQ(gun().CalculateDamage(), BigDouble(c.expected)) << c.chance << " " << c.critDamage;
            EXPECT_EQ(gun().isCritical, c.critical);
        }
    }
}

TEST_F(GunTest, DamageBonusesAddUpForTheWeaponsKind) {
    SetPassive(Ability::Damage, 50);
    SetPassive(Ability::Melee_Damage, 30);
    SetPassive(Ability::Range_Damage, 1000);  // a melee weapon ignores it
    hero().AddDamage(BigDouble(10.0));
    // The percentages are summed, 1 + 0.5 + 0.3 = 1.8, giving 36; multiplying them one after the
    // other would give 39.
    EXPECT_NEAR(gun().CalculateDamage().ToDouble(), (10.0 + 10.0) * 1.8, 1e-4);
}

TEST_F(GunTest, AttackSpeed100HalvesTheReloadAndBringsTheHitForward) {
    gun().fireRate = 3;
    gun().Fire();
    EXPECT_FLOAT_EQ(gun().cash, 3);
    const float normalHit = gun().hitMoment;
    SetPassive(Ability::Attack_Speed, 100);
    gun().Fire();
    EXPECT_FLOAT_EQ(gun().cash, 1.5f);
    GameManager::SetPlaying(true);
    const BigDouble before = foe->nowHp;
    // Stops just short of half the normal hit moment; the next 0.06 seconds carry it past.
    Seconds(normalHit / 2 - 0.03);
    EXPECT_EQ(foe->nowHp, before);
    Seconds(0.06);
    EXPECT_LT(foe->nowHp, before);
}

TEST_F(GunTest, ABonusAttackNeverTriggersAnother) {
    SetPassive(Ability::Double_Chance, 100);
    gun().state = Gun::State::Fire;
    gun().SubmitDamage();
    EXPECT_TRUE(gun().doubleChance);
    EXPECT_EQ(gun().state, Gun::State::Reloading);  // the bonus attack started at once
    gun().SubmitDamage();
    EXPECT_FALSE(gun().doubleChance);  // cleared without a roll
    gun().SubmitDamage();
    EXPECT_TRUE(gun().doubleChance);
    SetPassive(Ability::Double_Chance, 0);
    // The first of these hits only clears the flag left by the bonus attack. The second one rolls,
    // at a chance of 0.
    gun().SubmitDamage();
    gun().SubmitDamage();
    EXPECT_FALSE(gun().doubleChance);
}

TEST_F(GunTest, AHitMomentWithoutATargetInReachIsLost) {
    // The gun still has its target, so distance alone makes the hit miss.
    foe->transform().SetPosition({hero().position2().x + 5, 0, 0});
    const BigDouble before = foe->nowHp;
    gun().SubmitDamage();
    EXPECT_EQ(foe->nowHp, before);
}

TEST_F(GunTest, EachProjectileOfARangedAttackRollsItsOwnCritical) {
    Arm("Gun_Bow", false);
    friendSide->Refresh();
    gun().countShoot = 3;
    gun().target = foe;
    SetPassive(Ability::Critical_Chance, 50);
    for (int volley = 0; volley < 10; ++volley) {
        gun().SubmitDamage();
        gun().doubleChance = false;
    }
    int shots = 0, critical = 0;
    // The scene is not stepped between the volleys, so all 3 * 10 projectiles are still there to
    // be counted. At 50 percent, thirty equal rolls have a chance of about 2 in a billion.
    for (Bulllet* b : scene.FindObjectsOfType<Bulllet>()) {
        ++shots;
        critical += b->_isCritical;
    }
    EXPECT_EQ(shots, 30);
    EXPECT_GT(critical, 0);
    EXPECT_LT(critical, 30);
}

}  // namespace
