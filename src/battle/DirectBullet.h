#pragma once
#include "battle/Bulllet.h"

namespace engine {
class Collider2D;
}

/// A homing shot: chases its target's aim point and delivers on arrival, to the target or,
/// with area damage, to every opponent within `_range` of where it arrived. `speed` is in
/// units per second.
class DirectBullet : public Bulllet {
public:
    engine::Vec3 dir;
    engine::Ref<Hp> target;
    engine::Ref<engine::Collider2D> collider;
    int damage_sfx = 0;
    engine::Vec3 pivot{0, 0.5f, 0};

    void Born(bool enemy, const BigDouble& value, engine::Vec2 position, Hp& target, bool areaDamage, float range,
              bool isCritical, Hp::SubmitDamageAction submit) override;
    bool Move() override;

private:
    void Deliver();
    engine::Vec2 aim_;  ///< the last aim point, kept when the target object is gone
};
