#include "core/EventManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

namespace Korvel::Tool::Event {

bool EventManager::Event::Calculate() {
    time -= engine::Time::FixedDeltaTime;
    return time <= 0;
}

void EventManager::AddDelayEvent(float time, engine::Callback<> action) {
    delayEvents.push_back({time, std::move(action)});
    ++countEvent;
}

void EventManager::RemoveDelayEvent(const engine::Callback<>& action) {
    for (auto j = static_cast<int32_t>(delayEvents.size()) - 1; j >= 0; --j) {
        if (!(delayEvents[j].action == action)) continue;
        delayEvents.erase(delayEvents.begin() + j);
        --countEvent;
        // Entries below the walk position move down by one; the walk follows them.
        if (walkIndex_ != NotWalking && j < walkIndex_) --walkIndex_;
    }
}

void EventManager::FixedUpdate() {
    // Backwards, so entries appended by an action wait for the next step. The entry is
    // taken out before its action runs, so the action may add or remove entries freely.
    for (walkIndex_ = static_cast<int32_t>(delayEvents.size()) - 1; walkIndex_ >= 0; --walkIndex_) {
        if (!delayEvents[walkIndex_].Calculate()) continue;
        engine::Callback<> action = std::move(delayEvents[walkIndex_].action);
        delayEvents.erase(delayEvents.begin() + walkIndex_);
        --countEvent;
        action();
    }
    walkIndex_ = NotWalking;
}

void EventManager::OnApplicationQuit() { Save(); }
void EventManager::OnApplicationFocus(bool focused) {
    if (!focused) Save();
}
void EventManager::OnApplicationPause(bool paused) {
    if (!paused) Save();
}

}  // namespace Korvel::Tool::Event
