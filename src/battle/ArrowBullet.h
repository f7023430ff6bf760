#pragma once
#include "battle/ArcFlight.h"
#include "battle/Bulllet.h"

namespace engine {
class BoxCollider2D;
}

/// An arrow: flies a fixed-duration arc at the point where its target stood at launch and
/// hits the first opponent its box touches on the way (its own side passes through), tested
/// each frame of the flight against the bodies of the battle (BattleSystem::FindTouching).
/// `speed` is the flight's duration in seconds.
class ArrowBullet : public Bulllet {
public:
    ArcFlight flight;
    /// The hit box: its shape, and whether it hits (in flight). Tested against the bodies by
    /// the battle, so the component itself stays out of the contact pass.
    engine::Ref<engine::BoxCollider2D> box;
    bool boxLive = false;

    void Born(bool enemy, const BigDouble& value, engine::Vec2 position, Hp& target, bool areaDamage, float range,
              bool isCritical, Hp::SubmitDamageAction submit) override;
    bool Move() override;

private:
    /// Hits the first opponent the box touches; true when it did (the arrow is gone).
    bool HitTouching();
};
