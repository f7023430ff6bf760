#pragma once
#include "economy/timer/PeriodicTimer.h"

namespace Korvel::Tool::Timer {

/// A repeating timer whose period is set in the scene (or by SetInformation) rather than
/// by its owner at start (the spin wheel).
class TimerLoop final : public PeriodicTimer {
public:
    /// As Timer::Init, with the current period.
    void Init(engine::Callback<int> callback);
};

}  // namespace Korvel::Tool::Timer
