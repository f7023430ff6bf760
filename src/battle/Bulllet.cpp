/*
 * Holds what projectiles share: recording the damage roll at launch, turning the visual along its
 * path, and removal after use. LateUpdate calls the virtual Move each frame, and once that returns
 * false it counts `cashAlive` up to `timeAlive` and destroys the object. The launch variants here
 * only store values; placing and flying are left to derived classes.
 */
#include "battle/Bulllet.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
}

bool Bulllet::GetState() { return gameObject().activeInHierarchy(); }

void Bulllet::Hide() { scene().Destroy(gameObject()); }

// Also restarts the countdown, so a launch begins with its full time.
void Bulllet::Record(bool enemy, const BigDouble& value, bool areaDamage, float range, bool isCritical,
                     Hp::SubmitDamageAction submit) {
    isEnemy = enemy;
    damage = value;
    _area = areaDamage;
    _range = range;
    _isCritical = isCritical;
    _SubmitDamageAction = std::move(submit);
    active = true;
    cashAlive = 0;
}

void Bulllet::Born(bool enemy, const BigDouble& value, engine::Vec2, engine::Vec3, bool areaDamage, float range,
                   bool isCritical, Hp::SubmitDamageAction submit) {
    Record(enemy, value, areaDamage, range, isCritical, std::move(submit));
}

void Bulllet::Born(bool enemy, const BigDouble& value, engine::Vec2, Hp&, bool areaDamage, float range,
                   bool isCritical, Hp::SubmitDamageAction submit) {
    Record(enemy, value, areaDamage, range, isCritical, std::move(submit));
}

void Bulllet::Born(bool enemy, const BigDouble& value, engine::Vec2, bool areaDamage, float range, bool isCritical,
                   Hp::SubmitDamageAction submit) {
    Record(enemy, value, areaDamage, range, isCritical, std::move(submit));
}

// Takes no side or damage amount: `isEnemy` and `damage` keep their present values, so the caller
// has to set them itself.
void Bulllet::BornToTarget(engine::Vec2, engine::Vec2, bool areaDamage, float range, bool isCritical,
                           Hp::SubmitDamageAction submit) {
    _SubmitDamageAction = std::move(submit);
    _area = areaDamage;
    _range = range;
    _isCritical = isCritical;
    active = true;
    cashAlive = 0;
}

void Bulllet::TurnArrow() {
    if (!arrow) return;
    const engine::Vec2 now = arrow->transform().position().xy();
    const engine::Vec2 moved = now - cashPos;
    // Motion of (1, 1) gives 45 degrees. Without motion the last angle stays, since atan2(0, 0)
    // would turn the visual back to 0.
    if (moved.x != 0 || moved.y != 0) arrow->transform().localRotation = std::atan2(moved.y, moved.x) * kRadToDeg;
    cashPos = now;
}

// The base has no flight of its own, so false lets the countdown run; derived classes call this
// for the turning and return their own state.
bool Bulllet::Move() {
    if (activeArrow) TurnArrow();
    return false;
}

void Bulllet::LateUpdate() {
    if (Move()) return;
    // Tested before adding, so the object goes on the frame after the sum reaches `timeAlive`.
    if (cashAlive >= timeAlive) {
        cashAlive = 0;
        Hide();
    } else {
        cashAlive += time().deltaTime;
    }
}
