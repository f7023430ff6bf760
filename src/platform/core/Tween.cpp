/*
 * Turns a duration and a callback into a per-frame step that a routine can await. The value
 * overloads wrap their callback in one that eases and interpolates, then hand it to the linear
 * overload, which alone keeps the time.
 */
#include "platform/core/Tween.h"

#include <utility>

#include "platform/core/Time.h"

namespace engine {

EveryFrameUntil Tween(float seconds, std::function<void(float t)> apply, TweenClock clock) {
    // Written as a negation so that NaN, which fails every comparison, also ends here and never
    // reaches the division.
    if (!(seconds > 0)) {
        apply(1);
        return {};
    }
    apply(0);
    return {[seconds, clock, apply = std::move(apply), elapsed = 0.0](const Time& time) mutable {
        elapsed += clock == TweenClock::Scaled ? time.deltaTime : time.unscaledDeltaTime;
        // With 0.5 seconds and frames of 0.2, t runs 0, 0.4, 0.8 and then 1: the overshoot to 0.6
        // is replaced by an exact end value.
        if (elapsed >= seconds) {
            apply(1);
            return true;
        }
        apply(static_cast<float>(elapsed / seconds));
        return false;
    }};
}

EveryFrameUntil Tween(float from, float to, float seconds, Ease ease, std::function<void(float)> apply,
                      TweenClock clock) {
    return Tween(
        seconds, [from, to, ease, apply = std::move(apply)](float t) { apply(Lerp(from, to, Eased(ease, t))); },
        clock);
}

EveryFrameUntil Tween(Vec2 from, Vec2 to, float seconds, Ease ease, std::function<void(Vec2)> apply,
                      TweenClock clock) {
    return Tween(
        seconds, [from, to, ease, apply = std::move(apply)](float t) { apply(Lerp(from, to, Eased(ease, t))); },
        clock);
}

}  // namespace engine
