/*
 * Sets the period before Begin, so the first count already uses it.
 */
#include "economy/timer/Timer.h"

namespace Korvel::Tool::Timer {

void Timer::Init(engine::Callback<int> callback, int newPeriod) {
    SetInformation(newPeriod);
    Begin(std::move(callback));
}

}  // namespace Korvel::Tool::Timer
