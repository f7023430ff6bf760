#pragma once
#include <cstdint>
#include <vector>

#include "core/SceneSingleton.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Korvel::Tool::Event {

/// The game-wide event holder: the save broadcast and callbacks delayed by game time.
/// Made on first use as the object "EventManager", which survives scene loads; once it is
/// destroyed, instance() reads none (see SceneSingleton for a second one).
class EventManager : public Korvel::Helper::Singleton::SceneSingleton<EventManager,
                                                                      Korvel::Helper::Singleton::CreateWhenMissing> {
public:
    static constexpr const char* TypeName = "EventManager";

    /// A pending delayed callback.
    struct Event {
        float time = 0;  // seconds still to wait
        engine::Callback<> action;
        /// Counts one physics step down; true when the wait is over.
        bool Calculate();
    };
    /// The current scene's EventManager, created on the first call.
    static EventManager* instance() { return Instance(); }

    /// Raised when the application quits, loses focus, or comes back from a pause.
    engine::Event<> Save;
    std::vector<Event> delayEvents;
    int32_t countEvent = 0;

    /// Runs `action` once `time` seconds of game time have passed, counted in physics steps.
    void AddDelayEvent(float time, engine::Callback<> action);
    /// Drops every pending entry whose action equals `action`.
    void RemoveDelayEvent(const engine::Callback<>& action);

    void FixedUpdate() override;
    void OnApplicationQuit() override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationPause(bool paused) override;

private:
    // Position of the walk in FixedUpdate, kept right when an action removes entries.
    static constexpr int32_t NotWalking = -1;
    int32_t walkIndex_ = NotWalking;
};

}  // namespace Korvel::Tool::Event
