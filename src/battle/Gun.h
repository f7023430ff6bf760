#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/Hp.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/numeric/BigDouble.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class Characater;

/// A weapon on a character: reloads, attacks its target when ready and deals the damage at
/// the hit moment of its "Damage" animation, in melee or through projectiles.
///
/// The look's weapon animator (`ani`) has a state "Damage" whose clip fires the event
/// "SubmitDamage" at the hit frame (the animator hands it to this component when both sit
/// on one object, or to a GunEventRelay beside the animator). A weapon without such a
/// state strikes `hitMoment` seconds after the attack starts, counted in physics steps, so
/// the battle plays the same with or without pictures.
class Gun : public engine::Component, public engine::AnimationEventReceiver {
public:
    enum class State : int32_t { Reloading = 0, Fire = 1 };
    static constexpr const char* DamageState = "Damage";
    static constexpr const char* HitEvent = "SubmitDamage";
    /// Reach set by every data set-up.
    static constexpr float MeleeRange = 1.75f;
    static constexpr float RangedRange = 10.f;
    /// How far a weapon looks for a target.
    static constexpr float SearchDistance = 20.f;

    engine::Ref<engine::SpriteRenderer> gun_sr;
    Characater* _character = nullptr;
    engine::Ref<engine::GameObject> root;     ///< turned towards the target
    engine::Ref<engine::GameObject> posShoot;  ///< muzzle
    engine::Ref<engine::Animator> ani;
    std::string bullet;  ///< projectile template (prefab name)
    bool melle = true;
    bool area = false;
    bool rotion = true;
    bool isEnemy = false;
    bool forceTarget = false;
    State state = State::Reloading;
    std::string targetTag = "Enemy";
    float fireRate = 3;
    float range = 5;
    engine::Vec2 rangeError;
    BigDouble damage = BigDouble(10.0);
    int32_t countShoot = 1;
    int damage_sfx = 0;
    bool haveTarget = false;
    engine::Ref<Hp> target;
    float cash = 0;
    bool doubleChance = false;
    BigDouble cashDamage = BigDouble(0.0);
    bool isCritical = false;
    float multiply = 1;
    /// Radius of an area weapon's blast; 0: its reach, which every data set-up makes 10 for a
    /// ranged weapon (a whole battlefield), so area weapons are authored with their own.
    float areaRange = 0;
    /// Seconds from an attack's start to its hit moment when the animator has no "Damage" state.
    float hitMoment = 0.35f;

    void FindTarget();
    /// Target exists, lives, is active and within `range` horizontally.
    bool ChekTarget() const;
    /// One physics step; false when the target was lost.
    bool UpdateState(float fixedStep);
    void Fire();
    void SubmitDamage();
    BigDouble CalculateDamage();
    /// Counts down an attack's hit moment when no animation gives it.
    void StepHitMoment(float fixedStep);

    bool OnAnimationEvent(std::string_view name) override;

private:
    float pendingHit_ = -1;  ///< seconds to the hit moment without an animation; < 0: none
};

/// Hands the weapon animator's "SubmitDamage" to the Gun above it, for a look that puts the
/// animator on a child of the weapon.
class GunEventRelay : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<Gun> gun;
    bool OnAnimationEvent(std::string_view name) override;
};
