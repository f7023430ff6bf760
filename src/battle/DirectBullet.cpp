/*
 * Flies a shot toward a moving target and delivers its damage on arrival. Born loads and aims it,
 * each Move re-aims and advances one frame, and the step that reaches the aim point calls Deliver
 * once. Born must run again before the shot can be reused, because Deliver hides it and turns its
 * collider off.
 */
#include "battle/DirectBullet.h"

#include "battle/BattleSystem.h"
#include "battle/EnemyManager.h"
#include "battle/FriendManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "presentation/SoundController.h"

void DirectBullet::Born(bool enemy, const BigDouble& value, engine::Vec2 position, Hp& aimed, bool areaDamage,
                        float range, bool isCritical, Hp::SubmitDamageAction submit) {
    Bulllet::Born(enemy, value, position, aimed, areaDamage, range, isCritical, std::move(submit));
    gameObject().SetActive(true);
    transform().SetPosition({position.x, position.y, 0});
    target = &aimed;
    // The pivot lifts the aim off the target's origin: a target at (3, 1) with the default pivot
    // is aimed at (3, 1.5).
    aim_ = aimed.transform().position().xy() + pivot.xy();
    if (collider) collider->SetEnabled(true);
    if (arrow) cashPos = arrow->transform().position().xy();
}

bool DirectBullet::Move() {
    if (!active) return false;
    Bulllet::Move();
    // A target whose object is gone leaves its last aim point to arrive at.
    if (Hp* t = target.get()) aim_ = t->transform().position().xy() + pivot.xy();
    const engine::Vec2 at = transform().position().xy();
    if (!(at == aim_)) {
        const engine::Vec2 delta = aim_ - at;
        const float length = delta.Length();
        const float step = speed * time().deltaTime;
        // The last step lands exactly on the aim point, which the equality test below relies on.
        // With a step of 0.2, a distance of 0.5 covers 0.4 of the way, while 0.15 snaps to the
        // end.
        const engine::Vec2 next = length <= step ? aim_ : at + delta * (step / length);
        transform().SetPosition({next.x, next.y, 0});
    }
    if (transform().position().xy() == aim_) {
        // Cleared before delivery, so a Move called while the damage is being dealt returns at
        // once.
        active = false;
        Deliver();
    }
    return active;
}

void DirectBullet::Deliver() {
    const engine::Vec2 at = transform().position().xy();
    BattleSystem& system = BattleSystem::Of(scene());
    // An area shot lands even if its target is gone, whereas a single shot then hurts nobody.
    if (_area) {
        if (isEnemy && system.friends) system.friends->DamageArea(at, damage, _range, _isCritical, _SubmitDamageAction);
        if (!isEnemy && system.enemies) system.enemies->DamageArea(at, damage, _range, _isCritical, _SubmitDamageAction);
    } else if (Hp* t = target.get()) {
        t->Damage(damage, isEnemy, _isCritical, _SubmitDamageAction);
    }
    if (collider) collider->SetEnabled(false);
    Hide();
    if (damage_sfx)
        if (auto* sound = Korvel::Client::Sound::SoundController::Instance()) sound->Play(damage_sfx);
}
