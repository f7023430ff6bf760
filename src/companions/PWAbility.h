#pragma once
#include "companions/PowerUpController.h"
#include "platform/core/Routine.h"

/// A timed buff: the hero gets extra damage and extra health (which also heals) for the
/// effect's duration; both are taken back afterwards.
class PWAbility : public PowerUpController {
public:
    void Run(int lvl, std::function<void()> endAction) override;

private:
    engine::Routine Buff();
    void Apply(double sign);
};
