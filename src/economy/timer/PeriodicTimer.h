#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/store/Obscured.h"

namespace Korvel {
class ISaveBlob;
}

namespace Korvel::Tool::Timer {

/// What Timer and TimerLoop share: a repeating period counted in physics steps, firing
/// a_EndTimer with the number of periods that passed. The moment of the last firing is
/// kept in the save blob under "OldTime" + the object's name, so the whole periods that
/// passed while the game was closed are caught up when the owner starts the timer; two
/// timers therefore need two differently named objects.
///
/// A wall clock set back before the saved moment fires nothing and leaves the saved moment
/// as it is; the remaining time is then one whole period (never more). A saved moment that
/// cannot be read is logged, kept under "OldTimeDamaged" + name and treated as a first start.
class PeriodicTimer : public engine::Component {
public:
    static constexpr const char* OldTimePrefix = "OldTime";
    static constexpr const char* DamagedOldTimePrefix = "OldTimeDamaged";

    bool ForceRtl = true;                  ///< TimeRemindStr for right-to-left text (the same logical order)
    engine::Event<int> a_EndTimer;         ///< called with the number of periods that passed
    engine::ObscuredInt period = 60;       ///< seconds; at least 1 to start
    engine::ObscuredFloat timeRemind = 0;  ///< seconds left in the current period
    bool active = false;                   ///< counting down

    /// Sets the period only.
    void SetInformation(int period);
    /// Logs "Reset", restarts the current period and saves now as the last firing.
    void ResetTime();
    /// Calls a_EndTimer(count), then saves now as the last firing.
    void RunFunction(int count);
    /// Saves now under OldTimeKey.
    void Save();

    /// The remaining time as text, hours (when any) first.
    std::string TimeRemindStr() const;
    /// Seconds already passed in the current period.
    float timeRemindReverce() const { return static_cast<float>(period) - timeRemind; }

    std::string OldTimeKey() const { return OldTimePrefix + name(); }
    std::string DamagedOldTimeKey() const { return DamagedOldTimePrefix + name(); }

    /// The saved form of a moment: its ISO 8601 text with offset, as a JSON string (quoted).
    static std::string OldTimeText(const engine::LocalDateTime& time);
    /// Reads that form back; nullopt for anything else.
    static std::optional<engine::LocalDateTime> ParseOldTime(std::string_view text);

    void FixedUpdate() override;

protected:
    /// Replaces a_EndTimer by `callback`, catches up on the whole periods since the saved
    /// last firing and starts counting. A period below 1 s is refused with an error.
    void Begin(engine::Callback<int> callback);

private:
    // The saved last firing; `now` (and saved) on a first start or a damaged text.
    engine::LocalDateTime LastFiring(ISaveBlob* blob, const engine::LocalDateTime& now);
    void KeepDamaged(ISaveBlob& blob, const std::string& text);
    ISaveBlob* Blob() const;
};

}  // namespace Korvel::Tool::Timer
