#pragma once
#include "economy/timer/PeriodicTimer.h"

namespace Korvel::Tool::Timer {

/// A repeating timer whose period its owner gives at start (base buildings' production).
class Timer final : public PeriodicTimer {
public:
    /// Sets a_EndTimer to `callback` (replacing any earlier one) and the period, fires at
    /// once with the whole periods missed since the last firing, and starts counting.
    void Init(engine::Callback<int> callback, int period);
};

}  // namespace Korvel::Tool::Timer
