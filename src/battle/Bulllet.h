#pragma once
#include "battle/Hp.h"
#include "core/ObjectPoolInterface.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/numeric/BigDouble.h"

namespace engine {
class GameObject;
}

/// A projectile: carries the damage roll made at launch (amount, critical flag, side, the
/// shooter's life steal) and delivers it its own way. Every projectile is a fresh copy of
/// its template, destroyed after use: at once on a hit, else `timeAlive` seconds after its
/// flight ended. Flight runs each frame after movement.
class Bulllet : public engine::Component, public Korvel::Tool::ObjectPool::ObjectPoolInterface {
public:
    bool active = false;
    float speed = 10;
    float timeAlive = 4;
    bool isEnemy = false;
    BigDouble damage = BigDouble(0.0);
    bool _area = false;
    float _range = 0;
    bool _isCritical = false;
    Hp::SubmitDamageAction _SubmitDamageAction;
    bool activeArrow = false;
    engine::Ref<engine::GameObject> arrow;  ///< the visual child
    engine::Vec2 cashPos;
    float cashAlive = 0;

    bool GetState() override;
    /// Destroys the projectile (projectiles are never reused).
    void Hide() override;
    /// Launch towards a direction (variant 1).
    virtual void Born(bool enemy, const BigDouble& value, engine::Vec2 position, engine::Vec3 direction, bool areaDamage,
                      float range, bool isCritical, Hp::SubmitDamageAction submit);
    /// Launch at a target (variant 2, the weapons' launch).
    virtual void Born(bool enemy, const BigDouble& value, engine::Vec2 position, Hp& target, bool areaDamage,
                      float range, bool isCritical, Hp::SubmitDamageAction submit);
    /// Launch without a target (variant 3).
    virtual void Born(bool enemy, const BigDouble& value, engine::Vec2 position, bool areaDamage, float range,
                      bool isCritical, Hp::SubmitDamageAction submit);
    /// The mortar tower's launch at a point.
    virtual void BornToTarget(engine::Vec2 position, engine::Vec2 targetPoint, bool areaDamage, float range,
                              bool isCritical, Hp::SubmitDamageAction submit);
    /// One frame of flight; false once not (or no longer) in flight.
    virtual bool Move();

    void LateUpdate() override;

protected:
    void Record(bool enemy, const BigDouble& value, bool areaDamage, float range, bool isCritical,
                Hp::SubmitDamageAction submit);
    /// Turns the visual child along its motion since the previous frame.
    void TurnArrow();
};
