/*
 * Checks how a hero's weapon turns passives into damage, healing and timing, against one foe
 * placed by hand. Most tests call SubmitDamage or CalculateDamage directly while the game is
 * paused, so no clock decides when a blow falls. The game is set playing only where time matters,
 * for an arrow's flight or the wait between Fire and the hit. Passives are written straight into
 * the hero's array, and the gun needs its target set again after each change of weapon.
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
        // The battle must be started before the foe is looked up, since the soldier stands in the
        // enemy side's list only then; at(0) throws if that list is empty.
        Start(Level({Soldier(1e6, 0)}));
        GameManager::SetPlaying(false);
        foe = enemy->alives.at(0);
        foe->transform().SetPosition({hero().position2().x + 1, 0, 0});
        gun().target = foe;
        gun().haveTarget = true;
    }
    Gun& gun() { return *hero().gun; }
    void SetPassive(Ability a, float value) { hero().passives[size_t(a)] = {"", a, value}; }
    // The hero takes up a weapon of the kind, aimed at the foe.
    void Wield(const char* name, bool melee) {
        Arm(name, melee);
        friendSide->Refresh();
        gun().target = foe;
        gun().haveTarget = true;
    }
    Characater* foe = nullptr;
};

// A weapon of each kind, for the passives that depend on it.
struct Weapon {
    const char* gun;
    bool melee;
};
constexpr Weapon kWeapons[] = {{"Gun_Sword", true}, {"Gun_Bow", false}};

TEST_F(GunTest, CriticalChanceAndDamage) {
    struct Case {
        float chance, critDamage;
        double expected;
        bool critical;
    };
    // The gun's plain damage here is 10. A critical doubles it to 20, and 50 critical damage lifts
    // the factor from 2 to 2.5, giving 25.
    for (const Case& c : {Case{100, 0, 20, true}, Case{0, 0, 10, false}, Case{100, 50, 25, true}}) {
        SetPassive(Ability::Critical_Chance, c.chance);
        SetPassive(Ability::Critical_Damage, c.critDamage);
        // Repeated so that a chance of 0 or 100 is shown to be certain and not merely likely.
        for (int roll = 0; roll < 30; ++roll) {
            EXPECT_EQ(gun().CalculateDamage(), BigDouble(c.expected)) << c.chance << " " << c.critDamage;
            EXPECT_EQ(gun().isCritical, c.critical);
        }
    }
}

TEST_F(GunTest, DamageBonusesAddUpForTheWeaponsKind) {
    // Each weapon kind takes its own bonus and ignores the other kind's.
    for (const Weapon& c : kWeapons) {
        Wield(c.gun, c.melee);
        ASSERT_EQ(gun().melle, c.melee) << c.gun;
        SetPassive(Ability::Damage, 50);
        SetPassive(c.melee ? Ability::Melee_Damage : Ability::Range_Damage, 30);
        // The other kind's bonus is huge so that a leak would show: the factor would be 11.8
        // instead of 1 + 0.5 + 0.3 = 1.8.
        SetPassive(c.melee ? Ability::Range_Damage : Ability::Melee_Damage, 1000);
        const BigDouble base = gun().damage;
        hero().extraDamage = BigDouble(10.0);
        EXPECT_NEAR(gun().CalculateDamage().ToDouble(), (base.ToDouble() + 10.0) * 1.8, 1e-4) << c.gun;
    }
}

TEST_F(GunTest, LifeStealHealsTheAttackerByItsShareOfWhatEachHitDealt) {
    // A blow and an arrow alike: the victim is hurt, the shooter heals, never the victim.
    for (const Weapon& c : kWeapons) {
        Wield(c.gun, c.melee);
        SetPassive(Ability::Lifesteal, 50);
        // The foe's own larger share exposes a mix-up of the two sides, as the hero's gain must be
        // 50% of the damage and not 100%.
        foe->passives[size_t(Ability::Lifesteal)] = {"", Ability::Lifesteal, 100};
        hero().nowHp = hero().maxHp() / BigDouble(2.0);
        const BigDouble heroBefore = hero().nowHp, foeBefore = foe->nowHp;
        gun().SubmitDamage();
        gun().doubleChance = false;
        if (!c.melee) {
            GameManager::SetPlaying(true);
            Seconds(3);  // the arrow's flight
            GameManager::SetPlaying(false);
        }
        const BigDouble dealt = foeBefore - foe->nowHp;
        ASSERT_GT(dealt, BigDouble(0.0)) << c.gun;
        EXPECT_NEAR((hero().nowHp - heroBefore).ToDouble(), (dealt * BigDouble(0.5)).ToDouble(), 1e-6)
            << c.gun;
    }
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
    // Waits until 0.03 s before the halved hit moment, then 0.06 s more, which ends 0.03 s after
    // it. The hit must fall inside that window.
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
    // The mark is still set from the call before, so the first blow clears it and the second rolls
    // against 0.
    SetPassive(Ability::Double_Chance, 0);
    gun().SubmitDamage();
    gun().SubmitDamage();
    EXPECT_FALSE(gun().doubleChance);
}

TEST_F(GunTest, AHitMomentWithoutATargetInReachIsLost) {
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
    // The game is paused, so the arrows of ten volleys of 3 are still in the scene to be counted.
    for (Bulllet* b : scene.FindObjectsOfType<Bulllet>()) {
        ++shots;
        critical += b->_isCritical;
    }
    EXPECT_EQ(shots, 30);
    // With a 50% roll for each of 30 arrows, all agreeing has a chance of 2 in 2^30, so these
    // bounds do not fail by bad luck.
    EXPECT_GT(critical, 0);
    EXPECT_LT(critical, 30);
}

}  // namespace
