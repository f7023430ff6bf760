/*
 * Runs power-up effects and the manager's fire and cooldown cycle against a real battle. The tests
 * for single effects build one from a template, hand it the battle, call Run with a level and a
 * callback for its end, then let time pass and compare lost health. The last two tests give the
 * manager content and equipped powers and watch the state of each power. Enemies and hero are held
 * still, so distances and hits can be worked out beforehand.
 */
#include <gtest/gtest.h>

#include "battle/BattleFixture.h"
#include "companions/PWAbility.h"
#include "companions/PWAreaDamage.h"
#include "companions/PWAutoTarget.h"
#include "companions/PowerUpHudItem.h"
#include "companions/PowerUpManager.h"
#include "platform/core/Log.h"

namespace {

using Ability = ItemCategoryData::Ability;

// A battle with enemies standing still where the test puts them, and a manager whose
// effects work on it.
class PowerUpBattle : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        manager = &scene.CreateObject("PowerUpManager").AddComponent<PowerUpManager>();
        manager->battle = {friendSide, enemy};
        // Treats each place as reached, so that locked slots do not stop Equip.
        manager->chekUnlock = [](Vector2Int) { return true; };
    }
    // A battle of `count` enemies of health 1000, all standing still.
    void Field(int count) {
        std::vector<StageEnemyData::SoldierInfo> soldiers;
        for (int i = 0; i < count; ++i) soldiers.push_back(Soldier(1000, 0, {float(i) * 0.3f, 0}));
        Start(Level(soldiers));
        Steps(1);
        // Speeds are cleared after the first step, on the characters then alive. The hero stops
        // too, so the distances a test sets up hold while time passes.
        for (Characater* e : enemy->alives) e->speed = 0;
        hero().speed = 0;
    }
    PowerUpController& Effect(PowerUpTemplate t) {
        // The template's kind decides which effect class is built, so it must be set before this
        // call. The battle has to be assigned before the caller uses Run.
        PowerUpController& effect = t.Instantiate(manager->gameObject(), "Effect");
        effect.battle = manager->battle;
        return effect;
    }
    // Damage is read as missing health, so healing during a test would make it smaller.
    static BigDouble Lost(const Characater& c) { return c.maxHp() - c.nowHp; }

    PowerUpManager* manager = nullptr;
    int ended = 0;
};

TEST_F(PowerUpBattle, AreaHitsOnlyInsideItsRadiusInFourWaves) {
    Field(2);
    Characater& near = *enemy->alives[0];
    Characater& edge = *enemy->alives[1];
    PowerUpTemplate t;
    t.kind = PowerUpTemplate::Kind::PWAreaDamage;
    t._damage = {BigDouble(10.0), BigDouble(0.0), true};
    PowerUpController& effect = Effect(t);
    effect.Run(0, [&] { ++ended; });
    // Moved onto the first enemy; the other stands exactly 4 away.
    const engine::Vec2 at = effect.transform().position().xy();
    EXPECT_EQ(at, near.position2());
    // Placed after Run, because the effect picks its position there, and before the first wave
    // strikes.
    edge.transform().SetPosition({at.x + 4, at.y, 0});
    Seconds(0.48);
    EXPECT_EQ(Lost(near), BigDouble(0.0)) << "nothing before the delay";
    // At 1.08 s the four waves are over, 4 * 10 = 40, but the effect has not yet reported its end;
    // that follows within the next 0.6 s.
    Seconds(0.6);
    EXPECT_EQ(Lost(near), BigDouble(40.0)) << "four waves of 10, 0.125 s apart";
    EXPECT_EQ(Lost(edge), BigDouble(0.0)) << "distance 4 is outside radius 4";
    EXPECT_EQ(ended, 0);
    Seconds(0.6);
    EXPECT_EQ(ended, 1);
}

TEST_F(PowerUpBattle, AreaWithoutEnemiesGoesToTheOriginAndStillEnds) {
    PowerUpTemplate t;
    t.kind = PowerUpTemplate::Kind::PWAreaDamage;
    PowerUpController& effect = Effect(t);
    // Starts away from the origin so that the move to (0, 0) can be seen.
    effect.transform().SetPosition({3, 3, 0});
    effect.Run(0, [&] { ++ended; });
    EXPECT_EQ(effect.transform().position().xy(), (engine::Vec2{0, 0}));
    Seconds(2);
    EXPECT_EQ(ended, 1);
}

TEST_F(PowerUpBattle, VolleyTargetsBothOfTwoEnemiesWithTheLastCountAtLevelNine) {
    Field(2);
    PowerUpTemplate t;
    t.kind = PowerUpTemplate::Kind::PWAutoTarget;
    t._bulletLvl = 9;
    t._bullet = "Shot";
    t._damage = {BigDouble(7.0), BigDouble(0.0), true};
    // The cast holds because kind is PWAutoTarget.
    auto& volley = static_cast<PWAutoTarget&>(Effect(t));
    EXPECT_EQ(volley.BulletCount(), 6);
    volley.Run(0, [&] { ++ended; });
    Seconds(4);
    // The two losses are summed, so the test does not depend on how the shots are shared out: 6 *
    // 7 = 42. With 1000 health neither enemy dies, and both stay in the alive list.
    const BigDouble total = Lost(*enemy->alives[0]) + Lost(*enemy->alives[1]);
    EXPECT_EQ(total, BigDouble(42.0)) << "six shots of 7";
    EXPECT_EQ(ended, 1);
}

TEST_F(PowerUpBattle, VolleyWithoutTargetsEndsAtOnce) {
    PowerUpTemplate t;
    t.kind = PowerUpTemplate::Kind::PWAutoTarget;
    Effect(t).Run(0, [&] { ++ended; });
    // No time passes between Run and this check: the end callback comes from inside Run, so a
    // caller must be ready for it before Run returns.
    EXPECT_EQ(ended, 1);
}

TEST_F(PowerUpBattle, BuffRestoresExtraDamageAndHealth) {
    Field(1);
    Characater& h = hero();
    // Kept before the effect starts, as the end must bring back exactly these values and not zero.
    const BigDouble damage = h.extraDamage, extraHp = h.extraHp;
    PowerUpTemplate t;
    t.kind = PowerUpTemplate::Kind::PWAbility;
    t._posStart = PowerUpTemplate::PosStart::Player;
    t._damage = {BigDouble(20.0), BigDouble(5.0), true};
    t._hp = {BigDouble(50.0), BigDouble(10.0), true};
    t._duration = 1;
    Effect(t).Run(2, [&] { ++ended; });
    // A value is its base plus the level times its growth. At level 2 damage gains 20 + 2 * 5 = 30
    // and health 50 + 2 * 10 = 70, both as soon as Run is called.
    EXPECT_EQ(h.extraDamage, damage + BigDouble(30.0));
    EXPECT_EQ(h.extraHp, extraHp + BigDouble(70.0));
    Seconds(1.6);
    EXPECT_EQ(h.extraDamage, damage);
    EXPECT_EQ(h.extraHp, extraHp);
    EXPECT_EQ(ended, 1);
}

TEST_F(PowerUpBattle, SkillDamageRaisesEveryHitAndSkillCooldownShortensTheWait) {
    Field(1);
    hero().passives[size_t(Ability::Skill_Damage)].value = 50;
    hero().passives[size_t(Ability::Skill_Cooldown)].value = 25;
    PowerUpTemplate t;
    t._damage = {BigDouble(100.0), BigDouble(5.0), true};
    PowerUpController& effect = Effect(t);
    effect.Run(2, [&] { ++ended; });
    // Level first, then the passive's percentage: (100 + 2 * 5) * 1.5 = 165.
    EXPECT_EQ(effect.CalculateDamage(), BigDouble(165.0));
    Seconds(0.6);
    EXPECT_EQ(Lost(*enemy->alives[0]), BigDouble(165.0)) << "PWDamage hits every enemy once";
    PowerUpData data;
    data._coolDown = 5;
    // The passive divides the wait, it does not subtract a share: 5 / (1 + 0.25) = 4, where taking
    // off 25 percent would give 3.75.
    EXPECT_FLOAT_EQ(data.coolDown(manager->HeroPassive(Ability::Skill_Cooldown)), 4.f);
}

TEST_F(PowerUpBattle, TwoReadyPowersFireTogetherWhenAutomaticIsSwitchedOn) {
    PowerUpContent content;
    PowerUpData one, two;
    one.assetName = "one";
    two.assetName = "two";
    one._pw._damage = two._pw._damage = {BigDouble(1.0), BigDouble(0.0), true};
    content.powers = {one, two};
    content.probilities = {{"row", {0, 1}, {1}}};
    content._needLvl = {1};
    content._needLvlProbilities = {1};
    content._unlockedPowers = {{1, 1}, {1, 1}, {1, 1}};
    // The content has to be in place before Field, whose step makes the manager load.
    manager->SetContent(content);
    Field(1);  // the manager loads when first active
    for (auto& p : manager->PowerUps()) ASSERT_TRUE(p.Equip());
    manager->Save();
    // Sets both to Ready by hand, with no step in between, so that ChangeState alone sets them
    // off.
    for (auto* p : manager->SellectedPowerUps()) p->_state = PowerUpManager::PW::State::Ready;
    std::vector<std::string> fired;
    // The listener writes into the local list by reference and must be removed before the list
    // goes out of scope. Other log lines are filtered out by the prefix.
    const int listener = engine::Log::AddListener([&](engine::LogLevel, std::string_view line) {
        if (line.starts_with("Fire_")) fired.emplace_back(line);
    });
    manager->ChangeState();
    engine::Log::RemoveListener(listener);
    EXPECT_EQ(fired, (std::vector<std::string>{"Fire_one", "Fire_two"}));
    for (auto* p : manager->SellectedPowerUps()) EXPECT_EQ(p->_state, PowerUpManager::PW::State::Running);
}

TEST_F(PowerUpBattle, TheCycleRunsOnlyWhileEnemiesLiveAndFiresOnItsOwn) {
    PowerUpContent content;
    PowerUpData one;
    one.assetName = "one";
    one._coolDown = 1;
    one._pw._damage = {BigDouble(5.0), BigDouble(0.0), true};
    content.powers = {one};
    content.probilities = {{"row", {0}, {1}}};
    content._needLvl = {1};
    content._needLvlProbilities = {1};
    content._unlockedPowers = {{1, 1}, {1, 1}, {1, 1}};
    manager->SetContent(content);
    Steps(1);
    PowerUpManager::PW& p = manager->PowerUps()[0];
    ASSERT_TRUE(p.Equip());
    manager->Save();
    // With this set, a power that becomes ready fires without a further call.
    manager->_isAutoActive = true;
    Seconds(1);
    EXPECT_EQ(p._state, PowerUpManager::PW::State::ColdDown) << "no enemies: the cycle waits";
    // The period still stands at 0.5 after a whole second, so waiting without enemies uses none of
    // it up.
    EXPECT_FLOAT_EQ(p._period, 0.5f);
    Field(1);
    Seconds(0.5);
    EXPECT_EQ(p._state, PowerUpManager::PW::State::Running) << "ready after 0.5 s, fired at once";
    Seconds(0.5);
    EXPECT_EQ(p._state, PowerUpManager::PW::State::ColdDown);
    // One second of cooldown plus a small margin for whole steps; the running time of 0.5 s is
    // already over by then.
    Seconds(1.02);
    EXPECT_EQ(p._state, PowerUpManager::PW::State::Running) << "the next cycle after the cooldown";
    EXPECT_GT(Lost(*enemy->alives[0]), BigDouble(0.0));
}

}  // namespace
