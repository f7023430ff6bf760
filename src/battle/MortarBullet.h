#pragma once
#include <vector>

#include "battle/ArcFlight.h"
#include "battle/Bulllet.h"

/// A mortar shell: flies an arc and lands `delayDamage` seconds after its flight ends,
/// hitting every opponent within `_range` of the landing point (`targets` collects them at
/// the landing) and, from a weapon, its aimed target. `speed` is the flight's duration.
class MortarBullet : public Bulllet {
public:
    ArcFlight flight;
    float area = 0;
    std::vector<engine::Ref<Hp>> targets;
    /// Radius hit by a tower shell, which is launched without one.
    float towerRange = 1.5f;

    void Born(bool enemy, const BigDouble& value, engine::Vec2 position, Hp& target, bool areaDamage, float range,
              bool isCritical, Hp::SubmitDamageAction submit) override;
    void BornToTarget(engine::Vec2 position, engine::Vec2 targetPoint, bool areaDamage, float range, bool isCritical,
                      Hp::SubmitDamageAction submit) override;
    bool Move() override;

private:
    void Land();
    void Launch(engine::Vec2 position, engine::Vec2 targetPoint);
    bool fromTower_ = false;
};
