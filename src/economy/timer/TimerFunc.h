#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/store/Obscured.h"

namespace engine {
class SecureStore;
}

namespace Korvel::Tool::Timer {

/// A one-shot countdown that survives restarts (the forge's level-up wait). Its state is
/// kept in the tamper-resistant store under "Active", "Ready" and "StartTime" followed by
/// the object's name; the start is local seconds since 0001-01-01.
///
/// Once ended it stays active: every physics step calls End again until the owner calls
/// ResetData. A restart during the wait resumes with the wall-clock time that passed, and
/// one after the end ends again at once. A start time in the future (clock set back) waits
/// the whole delay, never more; an active countdown whose start time cannot be read is
/// logged and starts its wait again from now.
class TimerFunc final : public engine::Component {
public:
    static constexpr const char* ActivePrefix = "Active";
    static constexpr const char* ReadyPrefix = "Ready";
    static constexpr const char* StartTimePrefix = "StartTime";

    bool active = false;                   ///< counting down (stays set once ended)
    engine::Event<> a_EndTimer;            ///< called at the end
    engine::ObscuredInt delay = 60;        ///< countdown length in seconds
    engine::ObscuredFloat timeRemind = 0;  ///< seconds left; negative once ended

    /// Sets delay and a_EndTimer (replacing any earlier one) and restores the saved state.
    void SetInformation(int delay, engine::Callback<> callback);
    /// Starts a countdown of `delay` seconds now.
    void StartTimer();
    /// Calls a_EndTimer, then saves Ready. Also the paid skip: it leaves timeRemind as is.
    void End();
    /// Back to idle: not active, not ready.
    void ResetData();

    bool activeSaved() const;
    void activeSaved(bool value);
    bool Ready() const;
    void Ready(bool value);
    double startTimeSaved() const;
    void startTimeSaved(double value);

    bool IsEnd() const { return timeRemind <= 0; }
    /// The part of the wait that has passed, 0 … 1 (for a progress bar).
    float scale() const;
    std::string TimeRemindStr() const;
    std::string TimeRemindStrRtl() const;

    std::string ActiveKey() const { return ActivePrefix + name(); }
    std::string ReadyKey() const { return ReadyPrefix + name(); }
    std::string StartTimeKey() const { return StartTimePrefix + name(); }

    void FixedUpdate() override;

private:
    double NowSeconds() const;
    engine::SecureStore* Store() const;
    mutable bool reportedNoStore_ = false;
};

}  // namespace Korvel::Tool::Timer
