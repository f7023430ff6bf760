#pragma once
#include "battle/ArcFlight.h"
#include "battle/Bulllet.h"

namespace engine {
class BoxCollider2D;
}

/// An arrow: flies a fixed-duration arc at the point where its target stood at launch and
/// hits the first opponent its box touches on the way (its own side passes through).
/// `speed` is the flight's duration in seconds.
class ArrowBullet : public Bulllet {
public:
    ArcFlight flight;
    engine::Ref<engine::BoxCollider2D> box;

    void Born(bool enemy, const BigDouble& value, engine::Vec2 position, Hp& target, bool areaDamage, float range,
              bool isCritical, Hp::SubmitDamageAction submit) override;
    bool Move() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
