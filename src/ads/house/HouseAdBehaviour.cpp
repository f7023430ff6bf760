/*
 * Simulates how an ad network answers, from values in the settings. FromSettings cleans up the
 * numbers, Decide picks the outcome, and AnswerRequest delivers it through a routine after the
 * load delay, calling exactly one of its two callbacks.
 */
#include "ads/house/HouseAdBehaviour.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"
#include "platform/settings/Settings.h"

namespace {

// Negative or non-finite seconds from a hand-edited file read as none.
float Seconds(float value) { return std::isfinite(value) ? std::max(0.f, value) : 0.f; }

}  // namespace

HouseAdBehaviour HouseAdBehaviour::FromSettings(const engine::Settings& settings) {
    HouseAdBehaviour behaviour;
    behaviour.noFill = settings.adsNoFill;
    behaviour.offline = settings.adsOffline;
    behaviour.loadDelay = Seconds(settings.adsLoadDelay);
    behaviour.failAfter = Seconds(settings.adsFailAfter);
    // A video lasts at least one second: settings of 0, -5 or infinity all give 1.
    behaviour.videoSeconds = std::max(1.f, Seconds(settings.adsVideoSeconds));
    return behaviour;
}

HouseAdBehaviour::Outcome HouseAdBehaviour::Decide() const {
    // Offline takes precedence when both flags are set.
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

// Parameters are taken by value because the coroutine outlives the call; references could dangle
// by the time it resumes.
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
    // Decided when the request is made, so changing the behaviour during the delay does not alter
    // this answer.
    const HouseAdBehaviour::Outcome outcome = behaviour.Decide();
    owner.StartRoutine(AfterRealtime(behaviour.loadDelay, [outcome, onFill = std::move(onFill), onFail = std::move(onFail)] {
        if (outcome == HouseAdBehaviour::Outcome::Fill)
            onFill();
        else
            onFail(outcome, HouseAdBehaviour::Reason(outcome));
    }));
}
