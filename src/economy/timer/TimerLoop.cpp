/*
 * Hands the callback to Begin and leaves the period as it stands.
 */
#include "economy/timer/TimerLoop.h"

namespace Korvel::Tool::Timer {

void TimerLoop::Init(engine::Callback<int> callback) {
    Begin(std::move(callback));
}

}  // namespace Korvel::Tool::Timer
