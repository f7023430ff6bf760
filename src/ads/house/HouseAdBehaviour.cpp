/*
 * Turns the advert settings into a checked HouseAdBehaviour and answers ad requests from it.
 * FromSettings takes the switches as they are and passes each duration through a range check.
 * AnswerRequest asks Decide for the outcome, then starts a routine on the owner that waits out the
 * load delay and calls one of the two callbacks.
 */
#include "ads/house/HouseAdBehaviour.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "platform/settings/Settings.h"

namespace {

// Seconds from a hand-edited file: negative, not finite or beyond `most` is logged and read
// as the default (what the field holds in a behaviour made without settings).
float Seconds(const char* name, float value, float least, float most, float defaultValue) {
    // Both bounds are accepted, so a delay of 0 or of exactly 3600 stays as written.
    if (std::isfinite(value) && value >= least && value <= most) return value;
    engine::Log::Error("Settings: " + std::string(name) + " is " + std::to_string(value) + ", outside " +
                       std::to_string(least) + " to " + std::to_string(most) + " seconds; the default " +
                       std::to_string(defaultValue) + " is used");
    return defaultValue;
}

}  // namespace

HouseAdBehaviour HouseAdBehaviour::FromSettings(const engine::Settings& settings) {
    const HouseAdBehaviour defaults;
    HouseAdBehaviour behaviour;
    behaviour.noFill = settings.adsNoFill;
    behaviour.offline = settings.adsOffline;
    behaviour.loadDelay = Seconds("adsLoadDelay", settings.adsLoadDelay, 0, MaxSeconds, defaults.loadDelay);
    behaviour.failAfter = Seconds("adsFailAfter", settings.adsFailAfter, 0, MaxSeconds, defaults.failAfter);
    // The lower bound here is 1, not 0: a setting of 0.5 is logged and becomes the default 5,
    // while 1 is kept.
    behaviour.videoSeconds =
        Seconds("adsVideoSeconds", settings.adsVideoSeconds, 1, MaxSeconds, defaults.videoSeconds);
    return behaviour;
}

HouseAdBehaviour::Outcome HouseAdBehaviour::Decide() const {
    if (offline) return Outcome::Offline;
    return noFill ? Outcome::NoFill : Outcome::Fill;
}

std::string HouseAdBehaviour::Reason(Outcome outcome) {
    switch (outcome) {
        case Outcome::Fill: return "";
        case Outcome::NoFill: return "no fill";
        case Outcome::Offline: return "no network connection";
    }
    return "";
}

namespace {

// Both parameters are taken by value, so the coroutine holds its own copies across the wait.
engine::Routine AfterRealtime(float seconds, std::function<void()> action) {
    // Never at once: a network answers after the call that asked, as a real one does.
    if (seconds > 0)
        co_await engine::WaitForSecondsRealtime{seconds};
    else
        co_await engine::NextFrame{};
    action();
}

}  // namespace

void AnswerRequest(engine::Component& owner, const HouseAdBehaviour& behaviour, std::function<void()> onFill,
                   std::function<void(HouseAdBehaviour::Outcome, const std::string&)> onFail) {
    // The outcome is fixed when the request is made. Changing the behaviour during the delay
    // affects later requests, not this one, and the routine keeps no reference to it.
    const HouseAdBehaviour::Outcome outcome = behaviour.Decide();
    owner.StartRoutine(AfterRealtime(behaviour.loadDelay, [outcome, onFill = std::move(onFill), onFail = std::move(onFail)] {
        if (outcome == HouseAdBehaviour::Outcome::Fill)
            onFill();
        else
            onFail(outcome, HouseAdBehaviour::Reason(outcome));
    }));
}
