/*
 * Runs a small state machine, one step per LateUpdate: Reloading waits for the timer, Fire turns
 * the tower and launches a shell, Find waits for a tap on the collider, and that tap leads back to
 * Reloading. Awake starts in Reloading, so the first shell needs no tap.
 */
#include "battle/MortarTower.h"

#include <cmath>

#include "battle/Bulllet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Camera.h"

namespace {
constexpr float kRadToDeg = 57.29577951308232f;
}

void MortarTower::Awake() {
    // The aim point stays where it is whatever the tower does.
    if (target) target->SetParent(nullptr, true);
    state = State::Reloading;
    collider = gameObject().GetComponent<engine::CircleCollider2D>();
}

void MortarTower::LateUpdate() {
    switch (state) {
        case State::Fire: {
            state = State::Find;
            const engine::Vec2 at = transform().position().xy();
            const engine::Vec2 aim = target ? target->transform().position().xy() : at;
            // The added 90 degrees make zero rotation face up: from (0, 0), an aim point at (0, 5)
            // gives -90 + 90 = 0.
            transform().localRotation = std::atan2(at.y - aim.y, at.x - aim.x) * kRadToDeg + 90.f;
            engine::GameObject* made = scene().Instantiate(gun, nullptr);
            if (Bulllet* shell = made ? made->GetComponentInChildren<Bulllet>(true) : nullptr) {
                shell->BornToTarget(at, aim, false, 0, false, nullptr);
                // Side and damage are set after BornToTarget, so these values are the ones that
                // stand.
                shell->isEnemy = false;
                shell->damage = BigDouble(shellDamage);
            } else {
                engine::Log::Error("MortarTower: shell template " + gun + " has no Bulllet");
                // Without a Bulllet the instance is of no use and would stay in the scene.
                if (made) scene().Destroy(*made);
            }
            timer = fireRate;
            break;
        }
        case State::Reloading:
            if (timer <= 0) state = State::Fire;
            break;
        case State::Find: {
            const engine::Input* input = scene().Service<engine::Input>();
            const engine::Camera* camera = engine::Camera::main(scene());
            if (input && camera && input->GetPointerDown()) {
                cashPos = camera->ScreenToWorldPoint(engine::Vec3(input->pointerPosition())).xy();
                if (collider && collider->OverlapPoint(cashPos)) state = State::Reloading;
            }
            break;
        }
        case State::Idle:
        case State::Rotating:
            break;
    }
    // The timer falls in every state, so time spent waiting for the tap counts towards the reload.
    timer -= engine::Time::FixedDeltaTime;
}
