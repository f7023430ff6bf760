#include "platform/core/Ease.h"

#include <tweeny/easing.h>

#include "platform/core/Math.h"

namespace engine {

// Tweeny supplies the curves. Its tween objects are not used: they count time in whole
// milliseconds with 16-bit durations per point and step on their own clock, while a tween
// here follows the scene's scaled or real clock in float seconds and lives as a routine.
float Eased(Ease ease, float t) {
    using tweeny::easing;
    t = Clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::Smooth: return t * t * (3 - 2 * t);
        case Ease::InQuad: return easing::quadraticIn.run(t, 0.f, 1.f);
        case Ease::OutQuad: return easing::quadraticOut.run(t, 0.f, 1.f);
        case Ease::InOutQuad: return easing::quadraticInOut.run(t, 0.f, 1.f);
        case Ease::InCubic: return easing::cubicIn.run(t, 0.f, 1.f);
        case Ease::OutCubic: return easing::cubicOut.run(t, 0.f, 1.f);
        case Ease::InOutCubic: return easing::cubicInOut.run(t, 0.f, 1.f);
        case Ease::InSine: return easing::sinusoidalIn.run(t, 0.f, 1.f);
        case Ease::OutSine: return easing::sinusoidalOut.run(t, 0.f, 1.f);
        case Ease::InOutSine: return easing::sinusoidalInOut.run(t, 0.f, 1.f);
        case Ease::OutBack: return easing::backOut.run(t, 0.f, 1.f);
        case Ease::OutElastic: return easing::elasticOut.run(t, 0.f, 1.f);
        case Ease::OutBounce: return easing::bounceOut.run(t, 0.f, 1.f);
    }
    return t;
}

}  // namespace engine
