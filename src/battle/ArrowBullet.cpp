/*
 * Flies an arrow to a fixed point and damages an opponent it touches on the way. Born prepares the
 * arc, then each Move advances it and asks BattleSystem for a touched body until the flight time
 * has passed.
 */
#include "battle/ArrowBullet.h"

#include "battle/BattleSystem.h"
#include "battle/Characater.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"

void ArrowBullet::Born(bool enemy, const BigDouble& value, engine::Vec2 position, Hp& aimed, bool areaDamage,
                       float range, bool isCritical, Hp::SubmitDamageAction submit) {
    Bulllet::Born(enemy, value, position, aimed, areaDamage, range, isCritical, std::move(submit));
    transform().SetPosition({position.x, position.y, 0});
    // The arrow flies at where the target stands now; it does not follow.
    flight.Start(position, aimed.transform().position().xy());
    boxLive = true;
    gameObject().SetActive(true);
    // Read after the root has moved, so the first turn is measured from the launch point.
    if (arrow) cashPos = arrow->transform().position().xy();
}

bool ArrowBullet::Move() {
    if (!active) return false;
    // Turns the visual by the placement of the previous frame; its result is ignored because this
    // class decides when the flight ends.
    Bulllet::Move();
    flight.cash += time().deltaTime;
    if (flight.cash < speed) {
        flight.Place(transform(), arrow.get(), speed);
        // Still true although the arrow is gone, so LateUpdate does not start the countdown and
        // call Hide a second time.
        if (HitTouching()) return true;
    } else {
        boxLive = false;
        if (flight.cash > speed + flight.delayDamage) active = false;
    }
    return active;
}

bool ArrowBullet::HitTouching() {
    if (!box || !boxLive) return false;
    Characater* victim = BattleSystem::Of(scene()).FindTouching(!isEnemy, box->WorldShape());
    if (!victim) return false;
    victim->Damage(damage, isEnemy, _isCritical, _SubmitDamageAction);
    active = false;
    Hide();
    return true;
}
