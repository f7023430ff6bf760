/*
 * Drives a weapon from target search through reload to the hit. UpdateState counts the reload down
 * and calls Fire, which either plays the damage animation, whose event leads to SubmitDamage, or
 * arms a timer that StepHitMoment runs down to the same call. SubmitDamage strikes the target or
 * launches projectiles, then searches again. The target, the reload time and the pending hit are
 * shared between these steps.
 */
#include "battle/Gun.h"

#include <cmath>

#include "battle/BattleSystem.h"
#include "battle/Bulllet.h"
#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "battle/FriendManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "presentation/SoundController.h"

namespace {
using Ability = ItemCategoryData::Ability;
constexpr float kRadToDeg = 57.29577951308232f;
}  // namespace

// With no opposing manager set, nothing is found and the old target is dropped.
void Gun::FindTarget() {
    BattleSystem& system = _character ? _character->battle() : BattleSystem::Of(scene());
    // The search starts where the owner stood at its step: a weapon is a hand's width from
    // it, nothing next to the 20 units searched.
    const engine::Vec2 at = _character ? _character->steppedPosition() : transform().position().xy();
    Characater* found = nullptr;
    if (isEnemy) {
        if (system.friends) found = system.friends->FindNearTarget(at, SearchDistance);
    } else if (system.enemies) {
        found = system.enemies->FindNearTarget(at, SearchDistance);
    }
    if (target.get() != found) target = found;
    haveTarget = found != nullptr;
}

// Reach is horizontal and strict: with a range of 1.5, a target 1.5 away is out and one 1.4 away
// is in, whatever its height.
bool Gun::ChekTarget() const {
    const Hp* t = target.get();
    if (!t || t->isDead || !t->gameObject().activeInHierarchy()) return false;
    // Measured from the owner's body, as the walk's stop is: the weapon sits a hand's width
    // in front of it, and a reach that differed between the two would make a fighter stop
    // just out of reach.
    const float from = _character ? _character->position2().x : transform().position().x;
    return std::fabs(t->transform().position().x - from) < range;
}

// False means the weapon was ready but had no target in reach. It stays ready, so a later target
// is attacked without a new wait. While reloading, the target is not checked.
bool Gun::UpdateState(float fixedStep) {
    if (state == State::Fire) {
        if (!ChekTarget()) {
            target = nullptr;
            haveTarget = false;
            return false;
        }
        state = State::Reloading;
        if (rotion && root) {
            const engine::Vec3 from = root->transform().position(), to = target->transform().position();
            // The extra 90 degrees suit a part that points up when unrotated: a target straight
            // above gives -90 + 90 = 0.
            root->transform().localRotation = std::atan2(from.y - to.y, from.x - to.x) * kRadToDeg + 90.f;
        }
        Fire();
    } else {
        cash -= fixedStep;
        if (cash < 0) state = State::Fire;
    }
    return true;
}

void Gun::Fire() {
    // Attack_Speed 50 gives 1.5, so a fireRate of 1.5 reloads in 1 second and the hit comes sooner
    // by the same factor.
    const float boost = 1.f + PassiveOf(_character, Ability::Attack_Speed) / 100.f;
    state = State::Reloading;
    cash = fireRate / boost;
    pendingHit_ = -1;
    engine::Animator* animator = ani.get();
    if (animator && animator->controller() && animator->controller()->FindState(DamageState) >= 0) {
        animator->Rebind();
        animator->Play(DamageState);
        animator->speed = boost;
    } else {
        pendingHit_ = hitMoment / boost;
    }
    if (_character && _character->ani && _character->ani->controller() &&
        _character->ani->controller()->FindParameter(Characater::AttackTrigger) >= 0)
        _character->ani->SetTrigger(Characater::AttackTrigger);
}

void Gun::StepHitMoment(float fixedStep) {
    if (pendingHit_ < 0) return;
    pendingHit_ -= fixedStep;
    if (pendingHit_ > 0) return;
    // Cleared before the call, because SubmitDamage may start another attack that arms this timer
    // again.
    pendingHit_ = -1;
    SubmitDamage();
}

// Bonuses add up before multiplying: damage 10 plus 5 extra with bonuses of 20 and 30 gives 15 *
// 1.5 = 22.5. A critical hit with Critical_Damage 50 then multiplies by 2.5, giving 56.25.
BigDouble Gun::CalculateDamage() {
    // Every damage bonus of the table that fits this weapon's kind.
    multiply = 1.f;
    for (const AbilityInfo& row : kAbilityTable)
        if (BonusApplies(row, melle)) multiply += PassiveOf(_character, row.ability) / 100.f;
    const BigDouble extra = _character ? _character->extraDamage : BigDouble(0.0);
    cashDamage = (damage + extra) * BigDouble(double(multiply));
    isCritical = false;
    const int roll = random().Range(0, 100);
    if (PassiveOf(_character, Ability::Critical_Chance) > float(roll)) {
        cashDamage *= BigDouble(double(PassiveOf(_character, Ability::Critical_Damage)) / 100.0 + 2.0);
        isCritical = true;
    }
    return cashDamage;
}

void Gun::SubmitDamage() {
    // Checked again because the target may have died or left reach since the attack began.
    if (!ChekTarget()) return;
    if (damage_sfx)
        if (auto* sound = Korvel::Client::Sound::SoundController::Instance()) sound->Play(damage_sfx);
    Hp::SubmitDamageAction steal;
    if (_character) {
        // A projectile can land after its shooter is gone, so the callback tests the reference
        // first.
        const engine::Ref<Characater> owner(_character);
        steal = [owner](const BigDouble& amount) {
            if (owner) owner->SubmitDamageAction(amount);
        };
    }
    if (melle) {
        // Kept in a local because the call also sets isCritical, which must be read afterwards.
        const BigDouble value = CalculateDamage();
        target->Damage(value, isEnemy, isCritical, steal);
    } else {
        const engine::Vec2 muzzle = (posShoot ? posShoot->transform() : transform()).position().xy();
        for (int32_t k = 0; k < countShoot && target; ++k) {
            // Rolled per projectile, so one volley can mix critical and normal shots.
            const BigDouble value = CalculateDamage();
            engine::GameObject* made = scene().Instantiate(bullet, nullptr);
            Bulllet* shot = made ? made->GetComponentInChildren<Bulllet>(true) : nullptr;
            if (!shot) {
                engine::Log::Error("Gun: projectile template " + bullet + " has no Bulllet");
                if (made) scene().Destroy(*made);
                break;
            }
            shot->Born(isEnemy, value, muzzle, *target, area, areaRange > 0 ? areaRange : range, isCritical, steal);
        }
    }
    FindTarget();
    // A bonus attack skips the reload and is flagged so that its own hit cannot grant another.
    if (!doubleChance && ChekTarget()) {
        const int roll = random().Range(0, 100);
        if (PassiveOf(_character, Ability::Double_Chance) > float(roll)) {
            Fire();
            doubleChance = true;
            return;
        }
    }
    doubleChance = false;
}

bool Gun::OnAnimationEvent(std::string_view name) {
    if (name != HitEvent) return false;
    SubmitDamage();
    return true;
}

bool GunEventRelay::OnAnimationEvent(std::string_view name) {
    if (name != Gun::HitEvent || !gun) return false;
    gun->SubmitDamage();
    return true;
}
