#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

namespace Korvel::Tool::Timer {

/// `seconds` truncated toward zero to a 32-bit int. Out of range saturates and
/// not-a-number gives 0: a saved time from another century must not overflow.
inline int32_t TruncateToInt32(double seconds) {
    if (std::isnan(seconds)) return 0;
    if (seconds >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (seconds <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(seconds);
}

}  // namespace Korvel::Tool::Timer
