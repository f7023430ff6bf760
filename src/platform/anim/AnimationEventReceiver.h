#pragma once
#include <string_view>

namespace engine {

/// Implemented by components that react to animation events. When a clip passes one of
/// its events, the animator offers the event's name to every enabled such component on its
/// own object; each one runs the method of that name (for example "ChangeScene" or
/// "SubmitDamage") and returns true, or returns false for names it does not know.
class AnimationEventReceiver {
public:
    virtual ~AnimationEventReceiver() = default;
    virtual bool OnAnimationEvent(std::string_view name) = 0;
};

}  // namespace engine
