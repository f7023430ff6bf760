#pragma once
#include "companions/PowerUpController.h"
#include "platform/core/Routine.h"

/// Repeated hits in a circle around the first (or a random) enemy: after `_timeDelay`,
/// `_NumberRepetitions` waves spread over the duration hit every enemy nearer than
/// `_areaDamage`.
class PWAreaDamage : public PowerUpController {
public:
    void Run(int lvl, std::function<void()> endAction) override;

private:
    engine::Routine Strike();
};
