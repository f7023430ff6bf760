#pragma once
#include <vector>

#include "companions/PowerUpController.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

/// A volley: up to `_countTarget` distinct enemies are chosen, then `_countBullet` at the
/// kind's own level projectiles fly from the spawn area, each at one of them.
class PWAutoTarget : public PowerUpController {
public:
    void Run(int lvl, std::function<void()> endAction) override;
    /// Projectiles in the volley: `_countBullet` at the kind's level, clamped to the list.
    int BulletCount() const;

private:
    engine::Routine Volley(std::vector<engine::Ref<Characater>> targets);
};
