/*
 * Checks the health of a fighter: how it follows the equipment, extra health, blocked and taken
 * damage, life steal and regeneration. The hero exists but no battle is started, so nothing but
 * the test's own calls changes its health. Equipment reaches the hero through friendSide->Refresh,
 * while the other tests write hp or passives directly and call ResetHp to fill current health up
 * to the maximum.
 */
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/BattleEffects.h"
#include "core/SpecialData.h"

namespace {

using Ability = ItemCategoryData::Ability;

class HpTest : public BattleFixture {
protected:
    // Init makes the hero. Setting inited keeps a later Start from running Init a second time.
    void SetUp() override {
        BattleFixture::SetUp();
        controller->Init();
        inited = true;
    }
    void SetPassive(Characater& c, Ability a, float value) { c.passives[size_t(a)] = {"", a, value}; }
    static ItemCategoryData::Item ItemWith(Ability a, float value) {
        ItemCategoryData::Item item;
        item.part = LevelItemDataType::Shoes;
        item.abilities.push_back({"", a, value});
        return item;
    }
};

// Current health moves by the same amount as the maximum, which is the equipment's health times
// 1.5 here. From 1500 to 3000 it gains 1500, so 700 becomes 2200; down to 2100 it loses 900 and
// becomes 1300.
TEST_F(HpTest, HeroHealthFollowsTheChangeOfItsMaximum) {
    equipment.hp = BigDouble(1000.0);
    equipment.items.push_back(ItemWith(Ability::Health, 50));
    friendSide->Refresh();
    EXPECT_EQ(hero().hp, BigDouble(1500.0));
    hero().nowHp = BigDouble(700.0);
    equipment.hp = BigDouble(2000.0);
    friendSide->Refresh();
    EXPECT_EQ(hero().hp, BigDouble(3000.0));
    EXPECT_EQ(hero().nowHp, BigDouble(2200.0));
    // A smaller maximum takes its loss from current health, but never the hero's life.
    equipment.hp = BigDouble(1400.0);
    friendSide->Refresh();
    EXPECT_EQ(hero().hp, BigDouble(2100.0));
    EXPECT_EQ(hero().nowHp, BigDouble(1300.0));
    // The maximum falls from 2100 to 150, a loss of 1950 against a current 1300, so health stops
    // at 1 instead of going below zero.
    equipment.hp = BigDouble(100.0);
    friendSide->Refresh();
    EXPECT_EQ(hero().nowHp, BigDouble(1.0));
    EXPECT_FALSE(hero().isDead);
}

TEST_F(HpTest, PassivesAreTheSumsOfTheItemsAndReplacedOnEveryRefresh) {
    equipment.items.push_back(ItemWith(Ability::Lifesteal, 10));
    equipment.items.push_back(ItemWith(Ability::Lifesteal, 15));
    friendSide->Refresh();
    EXPECT_FLOAT_EQ(hero().GetPassive(Ability::Lifesteal), 25);
    // Arm inserts the weapon at the front of the list, so cutting it to one entry drops both life
    // steal items.
    equipment.items.resize(1);  // the weapon alone
    equipment.items.push_back(ItemWith(Ability::Block_Chance, 5));
    friendSide->Refresh();
    EXPECT_FLOAT_EQ(hero().GetPassive(Ability::Lifesteal), 0);
    EXPECT_FLOAT_EQ(hero().GetPassive(Ability::Block_Chance), 5);
}

TEST_F(HpTest, LoweredExtraHealthCutsCurrentHealthAtOnce) {
    Characater& c = hero();
    c.hp = BigDouble(500.0);
    c.ResetHp();
    // Raising the extra health lifts the current value along with the maximum, from 500 to 600.
    c.AddExtraHp(BigDouble(100.0));
    EXPECT_EQ(c.maxHp(), BigDouble(600.0));
    EXPECT_EQ(c.nowHp, BigDouble(600.0));
    c.AddExtraHp(BigDouble(-100.0));
    EXPECT_EQ(c.maxHp(), BigDouble(500.0));
    EXPECT_EQ(c.nowHp, BigDouble(500.0));
}

TEST_F(HpTest, BlockChance100DodgesEveryHitWithoutLifeSteal) {
    Characater& c = hero();
    c.hp = BigDouble(100.0);
    c.ResetHp();
    SetPassive(c, Ability::Block_Chance, 100);
    std::vector<std::string> popups;
    scene.Statics<BattleEffects>().showText = [&](int, engine::Vec2, const std::string& text, bool) {
        popups.push_back(text);
    };
    int stolen = 0;
    // The callback stands for the attacker's life steal; a blocked hit must not call it, though
    // each one still shows its popup.
    for (int i = 0; i < 20; ++i) c.Damage(BigDouble(10.0), true, false, [&](const BigDouble&) { ++stolen; });
    EXPECT_EQ(c.nowHp, BigDouble(100.0));
    EXPECT_EQ(stolen, 0);
    ASSERT_EQ(popups.size(), 20u);
    EXPECT_EQ(popups.front(), Hp::DodgeText);
}

TEST_F(HpTest, DamageShowsItsNumberAndFeedsTheAttackersLifeSteal) {
    Characater& c = hero();
    c.hp = BigDouble(100.0);
    c.ResetHp();
    std::vector<std::pair<int, bool>> kinds;
    scene.Statics<BattleEffects>().showText = [&](int type, engine::Vec2, const std::string& text, bool critical) {
        kinds.push_back({type, critical});
        EXPECT_EQ(text, "30");
    };
    BigDouble stolen;
    c.Damage(BigDouble(30.0), true, true, [&](const BigDouble& amount) { stolen = amount; });
    EXPECT_EQ(c.nowHp, BigDouble(70.0));
    EXPECT_EQ(stolen, BigDouble(30.0));
    ASSERT_EQ(kinds.size(), 1u);
    EXPECT_EQ(kinds[0], (std::pair<int, bool>{int(Korvel::SpecialData::Particle::Soldier_Hit_Friend), true}));
    // Life steal of the attacker: its percentage of what it dealt.
    SetPassive(c, Ability::Lifesteal, 50);
    // Half of the 20 dealt is 10, which takes health from 70 to 80.
    c.SubmitDamageAction(BigDouble(20.0));
    EXPECT_EQ(c.nowHp, BigDouble(80.0));
}

TEST_F(HpTest, RegenerationTicksEverySecondAlsoWhileNotPlaying) {
    GameManager::SetPlaying(false);
    Characater& c = hero();
    c.hp = BigDouble(200.0);
    c.ResetHp();
    c.nowHp = BigDouble(100.0);
    SetPassive(c, Ability::Health_Regen, 10);
    // Starts the one-second count from zero, so the checks at 0.9, 1.1 and 2.1 seconds see no
    // tick, one and two. Each tick adds 20.
    c.cashTime = 0;
    Seconds(0.9);
    EXPECT_EQ(c.nowHp, BigDouble(100.0));
    Seconds(0.2);
    EXPECT_EQ(c.nowHp, BigDouble(120.0));  // 10 % of the maximum once a second
    Seconds(1.0);
    EXPECT_EQ(c.nowHp, BigDouble(140.0));
}

}  // namespace
