#pragma once

namespace engine {

/// The shape of a tween over its duration: `Eased(ease, t)` maps the linear progress t in
/// [0, 1] to the eased one (0 at the start, 1 at the end; Back, Elastic and Bounce
/// overshoot in between).
enum class Ease {
    Linear,
    Smooth,  ///< smoothstep 3t^2 - 2t^3: AnimationCurve's Ease, the flying icons' curve
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InSine, OutSine, InOutSine,
    OutBack, OutElastic, OutBounce,
};
/// The eased progress; t is clamped to [0, 1].
float Eased(Ease ease, float t);

}  // namespace engine
