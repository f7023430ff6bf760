/*
 * Picks the targets once in Run, then fires projectiles at them one by one from a routine. The
 * targets are held as refs because enemies can disappear while the volley is under way.
 */
#include "companions/PWAutoTarget.h"

#include "battle/Bulllet.h"
#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "core/ArrayHelper.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"

void PWAutoTarget::Run(int lvl, std::function<void()> endAction) {
    PowerUpController::Run(lvl, std::move(endAction));
    std::vector<engine::Ref<Characater>> targets;
    if (EnemyManager* enemies = battle.enemies.get())
        for (Characater* enemy : Korvel::Array::ArrayHelper::PickRandom(enemies->alives, data._countTarget))
            if (enemy) targets.emplace_back(enemy);
    // Volley draws a random index from the list, so an empty one must end here; End is then called
    // before Run returns.
    if (targets.empty()) {
        End();
        return;
    }
    StartRoutine(Volley(std::move(targets)));
}

int PWAutoTarget::BulletCount() const {
    if (data._countBullet.empty()) return 0;
    return Korvel::Array::ArrayHelper::GetSaveIndex(data._countBullet, data._bulletLvl);
}

// The list is taken by value so that it lives in the coroutine; a reference would dangle once Run
// has returned.
engine::Routine PWAutoTarget::Volley(std::vector<engine::Ref<Characater>> targets) {
    const int count = BulletCount();
    for (int i = 0; i < count; ++i) {
        // Each shot draws anew, so one enemy may get several shots and another none. A target that
        // is gone yields null: that shot is lost, but its delay is still waited.
        Characater* target = targets[size_t(random().Range(0, int(targets.size())))].get();
        // At the root, as the weapons' shots: the effect object follows the hero and
        // would carry its projectiles along.
        engine::GameObject* copy = target ? scene().Instantiate(data._bullet, nullptr) : nullptr;
        Bulllet* bullet = copy ? copy->GetComponentInChildren<Bulllet>(true) : nullptr;
        if (copy && !bullet) {
            engine::Log::Error("PWAutoTarget: projectile template " + data._bullet + " has no Bulllet");
            scene().Destroy(*copy);
        }
        if (bullet) {
            const engine::Vec3 from = transform().position();
            const engine::Vec2 offset{random().Range(-data._randomPos.x, data._randomPos.x),
                                      random().Range(-data._randomPos.y, data._randomPos.y)};
            // `target` cannot be null here, since a bullet exists only if a copy was made, and a
            // copy only for a live target.
            bullet->Born(false, CalculateDamage(), engine::Vec2{from.x, from.y} + data._spawnPos + offset,
                         *target, data._areaBullet, data._rangeDamage, false, {});
        }
        co_await engine::WaitForSeconds{random().Range(data._spawnDelay.x, data._spawnDelay.y)};
    }
    co_await engine::WaitForSeconds{2.f};
    End();
}
