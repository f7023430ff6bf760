/*
 * Moves one picture along two legs with a pause between them and then runs the action it was
 * given. Show stores the path and the action and starts Fly, whose end calls Complete; OnDisable
 * calls Complete as well, and flying_ decides which call counts. With the default times the action
 * runs about five seconds after Show.
 */
#include "economy/reward/RewardShowerItem.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/core/Tween.h"
#include "platform/ui/UiImage.h"
#include "presentation/SoundController.h"

void RewardShowerItem::Show(const engine::Sprite& sprite, engine::Vec2 start, engine::Vec2 first, engine::Vec2 target,
                            std::function<void()> endAction) {
    startPos = cashPos = start;
    target1 = first;
    target2 = target;
    action = std::move(endAction);
    flying_ = true;
    transform().SetPosition(start);
    target1.x += random().Range(range.x, range.y);
    state = 0;
    cash = 0;
    if (engine::UiImage* image = sr.get()) image->SetSprite(sprite);
    gameObject().SetActive(true);
    StopRoutine(flight_);
    flight_ = StartRoutine(Fly());
    Play(start_sfx);
}

engine::Routine RewardShowerItem::Fly() {
    // Taken after Show has shifted target1, so the first leg ends exactly where the second one
    // begins.
    const engine::Vec2 way = target1 - startPos;
    co_await engine::Tween(time1, [this, way](float t) {
        cash = t * time1;
        cashPos = {startPos.x + way.x * wayX1.Evaluate(t), startPos.y + way.y * wayY1.Evaluate(t)};
        transform().SetPosition(cashPos);
    });
    state = 1;
    cash = 0;
    co_await engine::WaitForSeconds{delay};
    state = 2;
    co_await engine::Tween(time2, [this](float t) {
        cash = t * time2;
        // x moves evenly while y follows the curve, which bends the path unless way2 is linear.
        cashPos = {engine::Lerp(target1.x, target2.x, t), target1.y + (target2.y - target1.y) * way2.Evaluate(t)};
        transform().SetPosition(cashPos);
    });
    Complete();
    Play(end_sfx);
}

void RewardShowerItem::Complete() {
    if (!flying_) return;
    flying_ = false;  // first: hiding below lands in OnDisable again
    // Moved into a local because an action that reuses this item makes Show overwrite the member
    // while the action is still running.
    const std::function<void()> done = std::exchange(action, nullptr);
    // Hidden before the action, so an action that launches again may reuse this item.
    Hide();
    if (done) done();
}

void RewardShowerItem::OnDisable() { Complete(); }

void RewardShowerItem::Hide() { gameObject().SetActive(false); }

bool RewardShowerItem::GetState() { return gameObject().activeSelf(); }

void RewardShowerItem::Play(Korvel::SpecialData::Sound::Sfx sfx) const {
    if (!playsound) return;
    if (auto* sound = Korvel::Client::Sound::SoundController::Instance()) sound->Play(sfx);
}
