/*
 * Applies damage, healing and regeneration to a health pool and reports the results through the
 * optional hooks of the scene's BattleEffects. A blow passes the block roll first, then lowers
 * `nowHp`, sets `change` and lets ChekHp choose between Dead and Hit. Healing goes through AddHp,
 * which caps at maxHp(), and works without the `change` flag, so it never triggers Dead or Hit.
 */
#include "battle/Hp.h"

#include "battle/BattleEffects.h"
#include "battle/Characater.h"
#include "core/SpecialData.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
using Korvel::SpecialData::Particle;
using Ability = ItemCategoryData::Ability;

int PopupKind(bool attackerIsEnemy) {
    return static_cast<int>(attackerIsEnemy ? Particle::Soldier_Hit_Friend : Particle::Soldier_Hit_Enemy);
}
}  // namespace

bool Hp::GetState() { return !isDead && gameObject().activeInHierarchy(); }

void Hp::Hide() { gameObject().SetActive(false); }

// The timer restarts at zero and drops any excess over a second. The passive is a percentage of
// the maximum: 5 with a maximum of 200 heals 10.
void Hp::StepHp(float fixedStep) {
    cashTime += fixedStep;
    if (cashTime <= 1.f) return;
    cashTime = 0;
    const float regen = PassiveOf(_character, Ability::Health_Regen);
    if (regen != 0) AddHp(maxHp() * BigDouble(double(regen) / 100.0));
}

void Hp::Damage(const BigDouble& value, bool isEnemy, bool isCritical, const SubmitDamageAction& submit) {
    if (isDead) return;
    const BattleEffects& effects = scene().Statics<BattleEffects>();
    const engine::Vec2 at = transform().position().xy();
    const int roll = random().Range(0, 100);
    // The comparison is strict: a chance of 30 blocks a roll of 29 but not of 30. A blocked blow
    // returns before `submit`, so it gives the attacker no life steal.
    if (PassiveOf(_character, Ability::Block_Chance) > float(roll)) {
        if (effects.showText) effects.showText(PopupKind(isEnemy), at, DodgeText, isCritical);
        return;
    }
    nowHp -= value;
    change = true;
    ShowBar(true);
    if (effects.showText) effects.showText(PopupKind(isEnemy), at, FormatCashInt(value), isCritical);
    ChekHp();
    // Gets the full value of the blow, even when less health than that was left.
    if (submit) submit(value);
}

void Hp::Dead() { isDead = true; }

void Hp::UpdateHp() {
    if (!progesbar) return;
    const BattleEffects& effects = scene().Statics<BattleEffects>();
    if (effects.barSetValue) effects.barSetValue(*progesbar, nowHp, maxHp());
}

void Hp::ChekHp() {
    if (!change) return;
    // Cleared before Dead or Hit run, so a nested ChekHp returns at once unless new damage has set
    // it again.
    change = false;
    if (nowHp <= BigDouble(0.0)) {
        nowHp = BigDouble(0.0);
        Dead();
    } else {
        Hit();
    }
    UpdateHp();
}

void Hp::ResetHp() {
    nowHp = maxHp();
    UpdateHp();
    ShowBar(ShowDefault);
    isDead = false;
}

void Hp::AddHp(const BigDouble& value) {
    nowHp += value;
    const BigDouble full = maxHp();
    if (nowHp > full) nowHp = full;
    UpdateHp();
}

void Hp::AddExtraHp(const BigDouble& value) {
    extraHp += value;
    // Adding zero still runs the cap in AddHp: at 100 of 100, an extra of -20 leaves 80 of 80,
    // while +20 gives 120 of 120.
    AddHp(value.Sign() < 0 ? BigDouble(0.0) : value);
}

void Hp::ShowBar(bool shown) {
    if (!progesbar) return;
    const BattleEffects& effects = scene().Statics<BattleEffects>();
    if (effects.barShow) effects.barShow(*progesbar, shown);
}
