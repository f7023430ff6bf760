/*
 * Runs a one-shot countdown that counts in memory but can be rebuilt from the store.
 * SetInformation turns the saved start time into seconds left, FixedUpdate takes them down step by
 * step, and End runs the callback and marks the wait as ready. StartTimer writes what a later
 * SetInformation needs to resume, and ResetData returns to idle.
 */
#include "economy/timer/TimerFunc.h"

#include <algorithm>
#include <cmath>

#include "core/TimeHelper.h"
#include "economy/timer/TimerSeconds.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/SecureStore.h"

namespace Korvel::Tool::Timer {

void TimerFunc::SetInformation(int newDelay, engine::Callback<> callback) {
    delay = newDelay;
    a_EndTimer.Clear();
    a_EndTimer.Add(std::move(callback));
    active = activeSaved();
    if (!active) return;

    const double now = NowSeconds();
    const engine::SecureStore* store = Store();
    const double start = store ? store->GetDouble(StartTimeKey(), 0) : 0;
    if (!store || !store->HasKey(StartTimeKey()) || !std::isfinite(start)) {
        // Ending at once would hand out the wait for free; waiting again costs only time.
        engine::Log::Error("TimerFunc " + name() + ": counting, but " + StartTimeKey() +
                           " cannot be read; the wait starts again");
        StartTimer();
        return;
    }
    // With a delay of 60 and a start 45.8 s ago, elapsed is 45 and 15 s are left. At exactly 60
    // nothing is left, and the next FixedUpdate ends the wait instead of this call.
    const int32_t elapsed = TruncateToInt32(now - start);
    const int length = delay;
    if (elapsed > length) {
        // The callback runs inside SetInformation here, so the owner must be ready for it before
        // making the call.
        End();
        return;
    }
    // Truncation turns a start less than a second ahead into 0, so this branch needs a clock at
    // least one full second behind.
    if (elapsed < 0) {
        engine::Log::Warning("TimerFunc " + name() +
                             ": the clock is behind the start of the wait; it waits " +
                             std::to_string(length) + " s");
        timeRemind = static_cast<float>(length);
        return;
    }
    timeRemind = static_cast<float>(length - elapsed);
}

// Saves both the flag and the wall-clock start: SetInformation resumes nothing without the flag
// and waits the whole delay again without the start.
void TimerFunc::StartTimer() {
    active = true;
    activeSaved(true);
    timeRemind = static_cast<float>(delay);
    startTimeSaved(NowSeconds());
}

void TimerFunc::End() {
    // The callback still sees the earlier Ready value. As Ready(true) follows it, a ResetData made
    // inside the callback stops the countdown but leaves Ready set.
    a_EndTimer.Invoke();
    Ready(true);
}

// StartTime stays in the store: SetInformation ignores it while Active is false, and StartTimer
// overwrites it.
void TimerFunc::ResetData() {
    active = false;
    activeSaved(false);
    Ready(false);
}

bool TimerFunc::activeSaved() const {
    const engine::SecureStore* store = Store();
    return store && store->GetBool(ActiveKey(), false);
}

void TimerFunc::activeSaved(bool value) {
    if (engine::SecureStore* store = Store()) store->SetBool(ActiveKey(), value);
}

bool TimerFunc::Ready() const {
    const engine::SecureStore* store = Store();
    return store && store->GetBool(ReadyKey(), false);
}

void TimerFunc::Ready(bool value) {
    if (engine::SecureStore* store = Store()) store->SetBool(ReadyKey(), value);
}

double TimerFunc::startTimeSaved() const {
    const engine::SecureStore* store = Store();
    return store ? store->GetDouble(StartTimeKey(), 0) : 0;
}

void TimerFunc::startTimeSaved(double value) {
    if (engine::SecureStore* store = Store()) store->SetDouble(StartTimeKey(), value);
}

float TimerFunc::scale() const {
    const int length = delay;
    if (length <= 0) return 1;
    // With a delay of 60 and 15 s left this gives 1 - 15/60 = 0.75; the clamp holds it at 1 once
    // timeRemind is negative.
    return std::clamp(1 - timeRemind / static_cast<float>(length), 0.f, 1.f);
}

std::string TimerFunc::TimeRemindStr() const {
    return TimeHelper::ConvertIntToTimePersian(timeRemind);
}

std::string TimerFunc::TimeRemindStrRtl() const {
    return TimeHelper::ConvertIntToTimeRTL(timeRemind);
}

void TimerFunc::FixedUpdate() {
    if (!active) return;
    timeRemind -= engine::Time::FixedDeltaTime;
    if (timeRemind < 0) End();
}

double TimerFunc::NowSeconds() const {
    return scene().clock().Now().SecondsSinceEpoch();
}

// May return null: the readers then give false or 0 and the writers do nothing, so the countdown
// lives in memory alone.
engine::SecureStore* TimerFunc::Store() const {
    engine::SecureStore* store = scene().Service<engine::SecureStore>();
    // Once, not every physics step of an ended countdown.
    if (!store && !reportedNoStore_) {
        reportedNoStore_ = true;
        engine::Log::Error("TimerFunc " + name() + ": no secure store; its state is not kept");
    }
    return store;
}

}  // namespace Korvel::Tool::Timer
