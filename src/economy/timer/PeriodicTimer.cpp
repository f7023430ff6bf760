/*
 * Counts a period down in physics steps and reports finished periods through a_EndTimer, with the
 * last firing stored as a wall-clock moment. Begin compares that moment with the current time,
 * fires once for the whole periods missed and sets the remaining time. From then on FixedUpdate
 * does the counting, and RunFunction ties each firing to a save. The remaining time itself is not
 * stored.
 */
#include "economy/timer/PeriodicTimer.h"

#include <algorithm>

#include "core/ISaveBlob.h"
#include "core/TimeHelper.h"
#include "economy/timer/TimerSeconds.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/json/JsonDateTime.h"
#include "platform/json/JsonParse.h"

namespace Korvel::Tool::Timer {

void PeriodicTimer::SetInformation(int newPeriod) {
    period = newPeriod;
}

void PeriodicTimer::ResetTime() {
    engine::Log::Info("Reset");
    timeRemind = static_cast<float>(period);
    Save();
}

void PeriodicTimer::RunFunction(int count) {
    // Handlers run before the save, so during the call the blob still holds the previous firing.
    a_EndTimer.Invoke(count);
    Save();
}

void PeriodicTimer::Save() {
    if (ISaveBlob* blob = Blob()) blob->SetString(OldTimeKey(), OldTimeText(scene().clock().Now()));
}

std::string PeriodicTimer::TimeRemindStr() const {
    return ForceRtl ? TimeHelper::ConvertIntToTimeRTL(timeRemind)
                    : TimeHelper::ConvertIntToTime(static_cast<float>(timeRemind));
}

std::string PeriodicTimer::OldTimeText(const engine::LocalDateTime& time) {
    return "\"" + engine::FormatIsoDateTime(time) + "\"";
}

std::optional<engine::LocalDateTime> PeriodicTimer::ParseOldTime(std::string_view text) {
    // A saved moment is one short JSON string, so the limits turn away oversized or nested text
    // before a date is read from it.
    const engine::JsonParseResult parsed = engine::ParseJson(text, {.maxBytes = 64, .maxDepth = 1});
    engine::LocalDateTime time;
    if (!parsed || !engine::ReadValue(*parsed.value, time)) return std::nullopt;
    return time;
}

void PeriodicTimer::FixedUpdate() {
    if (!active) return;
    timeRemind -= engine::Time::FixedDeltaTime;
    // Exactly 0 does not fire yet; the next step does. The new period is set before the handlers
    // run, so a handler that changes timeRemind keeps its change.
    if (timeRemind < 0) {
        // The overshoot is dropped: the next period starts whole.
        timeRemind = static_cast<float>(period);
        RunFunction(1);
    }
}

void PeriodicTimer::Begin(engine::Callback<int> callback) {
    // Starting again replaces the handler; otherwise each Begin would add one more call per
    // firing.
    a_EndTimer.Clear();
    a_EndTimer.Add(std::move(callback));
    // Read once, so a handler that changes the period during the catch-up does not disturb the
    // arithmetic below.
    const int length = period;
    if (length < 1) {
        engine::Log::Error("Timer " + name() + ": period " + std::to_string(length) +
                           " s is below 1 s; the timer does not start");
        // The timer may be counting from an earlier Begin, so refusing the period also has to stop
        // it.
        active = false;
        return;
    }
    const engine::LocalDateTime now = scene().clock().Now();
    const double elapsed = now.SecondsSince(LastFiring(Blob(), now));

    // With a period of 60, 150 s elapsed gives 2 periods, fired as one call with count 2, and 30 s
    // left. An elapsed time of -90 fires nothing: `passed` is -30, and min cuts the resulting 90
    // to 60.
    const int32_t periods = TruncateToInt32(elapsed / length);
    if (periods >= 1) RunFunction(periods);
    // The part of a period that had passed stays in memory only, although the saved
    // firing moved to now. A clock set back (elapsed < 0) waits one whole period, no more.
    const int32_t passed = TruncateToInt32(elapsed) % length;
    timeRemind = static_cast<float>(std::min(length, length - passed));
    active = true;
}

engine::LocalDateTime PeriodicTimer::LastFiring(ISaveBlob* blob, const engine::LocalDateTime& now) {
    // Returning `now` makes the elapsed time 0, so without a blob the timer simply starts a whole
    // period.
    if (!blob) return now;
    const std::string text = blob->GetString(OldTimeKey(), "");
    if (!text.empty()) {
        if (const std::optional<engine::LocalDateTime> saved = ParseOldTime(text)) return *saved;
        // The damaged text must be copied away first, because the write below replaces it under
        // the same key.
        KeepDamaged(*blob, text);
    }
    blob->SetString(OldTimeKey(), OldTimeText(now));
    return now;
}

void PeriodicTimer::KeepDamaged(ISaveBlob& blob, const std::string& text) {
    // The first damaged text is the one that lost real progress; a later one only
    // concerns a timer that restarted, so an existing backup is kept.
    const bool earlier = !blob.GetString(DamagedOldTimeKey(), "").empty();
    if (!earlier) blob.SetString(DamagedOldTimeKey(), text);
    engine::Log::Error("Timer " + name() + ": the saved " + OldTimeKey() + " cannot be read (" + text +
                       "); " + (earlier ? "an earlier damaged text stays under " : "it is kept under ") +
                       DamagedOldTimeKey() + " and the timer starts as on a first run");
}

// The service is looked up and a missing one logged on each call; callers must handle null.
ISaveBlob* PeriodicTimer::Blob() const {
    ISaveBlob* blob = scene().Service<ISaveBlob>();
    if (!blob)
        engine::Log::Error("Timer " + name() + ": no save blob; " + OldTimeKey() +
                           " is neither read nor written");
    return blob;
}

}  // namespace Korvel::Tool::Timer
