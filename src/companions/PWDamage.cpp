/*
 * Waits, hits once with no centre and a radius of -1, then waits again before ending.
 */
#include "companions/PWDamage.h"

void PWDamage::Run(int lvl, std::function<void()> endAction) {
    PowerUpController::Run(lvl, std::move(endAction));
    StartRoutine(Strike());
}

engine::Routine PWDamage::Strike() {
    co_await engine::WaitForSeconds{data._timeDelay};
    DamageEnemies({}, -1);
    co_await engine::WaitForSeconds{data._destoryDelay};
    End();
}
