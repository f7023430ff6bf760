#pragma once
#include <functional>

#include "companions/PowerUpTemplate.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/numeric/BigDouble.h"

class Characater;
class EnemyManager;
class FriendManager;

/// The battle a fired effect works on: the hero's side and the enemies.
struct PowerUpBattle {
    engine::Ref<FriendManager> friends;
    engine::Ref<EnemyManager> enemies;
    /// The live hero, or null.
    Characater* Hero() const;
};

/// Base of a fired special power's effect object: placed at the manager's origin or at the
/// hero (following it each frame after movement), it does its kind's work over a routine
/// and ends with its end action, which destroys it.
class PowerUpController : public engine::Component {
public:
    using Formule = PowerUpFormule;
    using PosStart = PowerUpTemplate::PosStart;

    /// The authored numbers (the effect's template).
    PowerUpTemplate data;
    int32_t _lvl = 0;
    std::function<void()> _endAction;
    PowerUpBattle battle;

    /// Stores the level and end action, plays the sound and places the object; each kind
    /// then starts its routine.
    virtual void Run(int lvl, std::function<void()> endAction);
    /// Invokes the end action.
    void End();
    /// `_damage` at `_lvl`, raised by the hero's Skill_Damage bonus as it is now.
    BigDouble CalculateDamage() const;
    void LateUpdate() override;

protected:
    engine::Vec2 HeroPosition() const;
    /// Deals `damage` to every living enemy, last in the list first, nearer than `radius`
    /// (strictly) to `at`; any distance when `radius` is negative.
    void DamageEnemies(engine::Vec2 at, float radius);
};
