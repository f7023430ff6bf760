/*
 * Adds damage and extra health to the hero, waits out the duration, then adds the same amounts
 * negated.
 */
#include "companions/PWAbility.h"

#include "battle/Characater.h"

void PWAbility::Run(int lvl, std::function<void()> endAction) {
    PowerUpController::Run(lvl, std::move(endAction));
    StartRoutine(Buff());
}

void PWAbility::Apply(double sign) {
    // The Skill_Damage bonus does not raise a buff.
    Characater* hero = battle.Hero();
    if (!hero) return;
    // The amounts are computed afresh on both calls, so `_lvl` and `data` must not change in
    // between.
    hero->AddDamage(data._damage.Value(_lvl) * BigDouble(sign));
    hero->AddExtraHp(data._hp.Value(_lvl) * BigDouble(sign));
}

engine::Routine PWAbility::Buff() {
    Apply(1);
    co_await engine::WaitForSeconds{data._duration};
    Apply(-1);
    co_await engine::WaitForSeconds{data._destoryDelay};
    End();
}
