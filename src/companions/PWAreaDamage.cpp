/*
 * Places the effect on the chosen enemy, or at the origin if there is none, then strikes around
 * that spot in waves.
 */
#include "companions/PWAreaDamage.h"

#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "platform/core/Transform.h"

void PWAreaDamage::Run(int lvl, std::function<void()> endAction) {
    PowerUpController::Run(lvl, std::move(endAction));
    EnemyManager* enemies = battle.enemies.get();
    Characater* target = nullptr;
    if (enemies)
        target =
            data._sellect == PowerUpTemplate::FindEnemy::First ? enemies->FindFirst() : enemies->FindRandom();
    const engine::Vec2 at = target ? target->position2() : engine::Vec2{};
    transform().SetPosition({at.x, at.y, 0});
    StartRoutine(Strike());
}

engine::Routine PWAreaDamage::Strike() {
    co_await engine::WaitForSeconds{data._timeDelay};
    const int waves = std::max(data._NumberRepetitions, 0);
    for (int i = 0; i < waves; ++i) {
        // The centre is read again for each wave, so the circle follows the effect object if it
        // moves.
        const engine::Vec3 at = transform().position();
        DamageEnemies({at.x, at.y}, data._areaDamage);
        // A duration of 2 with 4 waves waits 0.5 after each. With 0 waves the loop is skipped, so
        // this never divides by zero.
        co_await engine::WaitForSeconds{data._duration / float(waves)};
    }
    co_await engine::WaitForSeconds{data._destoryDelay};
    End();
}
