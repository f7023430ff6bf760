/*
 * Turns a time into a value by a binary search for the two keys around it and a blend between
 * them.
 */
#include "platform/anim/AnimationCurve.h"

#include <algorithm>

#include "platform/core/Ease.h"
#include "platform/core/Math.h"

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // First key after `time`; the one before it starts the segment.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    // Here a.time <= time < b.time, so the divisor is above 0. With keys at 1 and 3, time 1.5
    // gives 0.25; a time exactly on a key gives 0.
    const float t = (time - a.time) / (b.time - a.time);
    switch (interpolation_) {
        case Interpolation::Step: return a.value;
        case Interpolation::Ease: return Lerp(a.value, b.value, Eased(Ease::Smooth, t));
        case Interpolation::Linear: break;
    }
    return Lerp(a.value, b.value, t);
}

}  // namespace engine
