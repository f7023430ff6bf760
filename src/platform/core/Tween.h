#pragma once
#include <functional>

#include "platform/core/Ease.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace engine {

/// Which clock a tween follows: the scaled game clock (paused by a time scale of 0) or
/// real time (menus that must move while the game is paused).
enum class TweenClock { Scaled, Unscaled };

/// A tween is awaited inside a routine: `co_await Tween(...)` runs it to its end. Tweens
/// awaited one after the other form a timeline, `co_await WaitForSeconds{...}` between
/// them holds a pause, and a routine per track runs several side by side.
///
///     Routine Fly() {
///         co_await Tween(from, to, 0.5f, Ease::Smooth, [this](Vec2 p) { transform().SetPosition(p); });
///         co_await WaitForSeconds{1};
///         co_await Tween(1.f, [this](float t) { FadeOut(t); });
///         Arrive();
///     }
///
/// Timing: `apply` runs at once with t = 0, then in the routine pass of every later frame
/// with the time elapsed so far (that frame's delta included), and last with exactly
/// t = 1 in the frame the duration is reached; the awaiting routine goes on in that same
/// pass. A duration of 0 or less, or not a number, applies t = 1 at once and does not
/// wait. Like every routine, a tween stops (without its last step) when its component's
/// object is deactivated or destroyed: a flight that must land anyway finishes its work
/// in OnDisable. Await the tween at once: it starts when made.
///
/// The linear progress t in [0, 1], for callers that shape it themselves (per axis, with
/// an AnimationCurve, ...).
EveryFrameUntil Tween(float seconds, std::function<void(float t)> apply, TweenClock clock = TweenClock::Scaled);
/// A number from `from` to `to` along `ease`.
EveryFrameUntil Tween(float from, float to, float seconds, Ease ease, std::function<void(float)> apply,
                      TweenClock clock = TweenClock::Scaled);
/// A point from `from` to `to` along `ease`.
EveryFrameUntil Tween(Vec2 from, Vec2 to, float seconds, Ease ease, std::function<void(Vec2)> apply,
                      TweenClock clock = TweenClock::Scaled);

}  // namespace engine
