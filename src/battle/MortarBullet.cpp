/*
 * Flies a shell along an arc to a fixed point and deals its damage there. Both Born methods set up
 * the base bullet, note whether the shell comes from a tower and call Launch; Move then advances
 * the flight clock until Land picks the victims and strikes.
 */
#include "battle/MortarBullet.h"

#include "battle/BattleSystem.h"
#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "battle/FriendManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void MortarBullet::Launch(engine::Vec2 position, engine::Vec2 targetPoint) {
    transform().SetPosition({position.x, position.y, 0});
    flight.Start(position, targetPoint);
    gameObject().SetActive(true);
    if (arrow) cashPos = arrow->transform().position().xy();
}

void MortarBullet::Born(bool enemy, const BigDouble& value, engine::Vec2 position, Hp& aimed, bool areaDamage,
                        float range, bool isCritical, Hp::SubmitDamageAction submit) {
    Bulllet::Born(enemy, value, position, aimed, areaDamage, range, isCritical, std::move(submit));
    fromTower_ = false;
    targets.clear();
    if (!areaDamage) targets.emplace_back(&aimed);
    // The landing point is fixed at launch and does not follow the target. A shell without area
    // still hits its aimed target, however far that has walked.
    Launch(position, aimed.transform().position().xy());
}

void MortarBullet::BornToTarget(engine::Vec2 position, engine::Vec2 targetPoint, bool areaDamage, float range,
                                bool isCritical, Hp::SubmitDamageAction submit) {
    Bulllet::BornToTarget(position, targetPoint, areaDamage, range, isCritical, std::move(submit));
    fromTower_ = true;
    targets.clear();
    Launch(position, targetPoint);
}

bool MortarBullet::Move() {
    if (!active) return false;
    Bulllet::Move();
    flight.cash += time().deltaTime;
    if (flight.cash < speed) {
        flight.Place(transform(), arrow.get(), speed);
        TurnArrow();
    }
    // With `speed` 1 and `delayDamage` 0.2, the shell flies for 1 s and strikes once 1.2 s have
    // passed.
    if (flight.cash > speed + flight.delayDamage) {
        Land();
        active = false;
    }
    return active;
}

void MortarBullet::Land() {
    // Who is hit is decided at the landing: everyone of the other side within the blast
    // (a tower shell blasts `towerRange`), or the aimed target alone for a shell without area.
    const engine::Vec2 at = flight.target.xy();
    const float radius = fromTower_ ? towerRange : _range;
    BattleSystem& system = BattleSystem::Of(scene());
    // A tower shell blasts an area whatever its area flag says.
    if (_area || fromTower_) {
        targets.clear();
        if (isEnemy && system.friends) {
            if (Characater* hero = system.friends->FindNearTarget(at, radius)) targets.emplace_back(hero);
        } else if (!isEnemy && system.enemies) {
            for (Characater* enemy : system.enemies->alives)
                if (engine::Vec2::Distance(enemy->position2(), at) < radius) targets.emplace_back(enemy);
        }
    }
    Hide();
    // Victims are collected before any blow falls, so a death cannot disturb the walk over
    // `alives`. A target destroyed during the flight is skipped.
    for (const engine::Ref<Hp>& victim : targets)
        if (Hp* hp = victim.get()) hp->Damage(damage, isEnemy, _isCritical, _SubmitDamageAction);
    targets.clear();
}
