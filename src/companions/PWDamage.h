#pragma once
#include "companions/PowerUpController.h"
#include "platform/core/Routine.h"

/// One hit on every living enemy after `_timeDelay`.
class PWDamage : public PowerUpController {
public:
    void Run(int lvl, std::function<void()> endAction) override;

private:
    engine::Routine Strike();
};
