#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationClip.h"

namespace engine {

struct AnimatorParameter {
    enum class Type { Bool, Trigger };
    std::string name;
    Type type = Type::Bool;
    bool defaultValue = false;  // bools only; a trigger starts unset
};

/// A bool parameter equal to a value, or a trigger that is set (and is consumed when the
/// transition is taken).
struct AnimatorCondition {
    int parameter = 0;
    bool value = true;
};

struct AnimatorTransition {
    static constexpr int AnyState = -1;
    int from = AnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    /// Taken only once the source state has played `exitTime` of its clip (1 = its end,
    /// counted across loops); otherwise as soon as the conditions hold.
    bool hasExitTime = false;
    float exitTime = 1;
    /// For transitions from any state: whether they may restart the state they lead to.
    bool canTransitionToSelf = false;
};

/// One value some clip of the controller drives, by path and property.
struct AnimationBinding {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  ///< none: an empty state that animates nothing
    float speed = 1;
    std::vector<int> transitions;    ///< candidates in evaluation order: from any state first
    std::vector<int> trackBindings;  ///< binding index of each track of the clip
    std::vector<bool> animates;      ///< per binding: whether this state's clip drives it
    float length() const { return clip ? clip->length() : 0.f; }
};

/// The state machine an animator runs: states (each playing a clip), bool and trigger
/// parameters and the transitions they drive. Immutable once loaded; animators share it.
class AnimatorController {
public:
    using ClipLookup = std::function<std::shared_ptr<const AnimationClip>(std::string_view)>;

    AnimatorController(std::string name, std::vector<AnimatorState> states, int defaultState,
                       std::vector<AnimatorParameter> parameters, std::vector<AnimatorTransition> transitions);

    /// A controller from its JSON form, its clips found by name; nullptr and `error` on
    /// bad input.
    static std::shared_ptr<const AnimatorController> FromJson(std::string name, const nlohmann::json& json,
                                                              const ClipLookup& clips, std::string& error);

    const std::string& name() const { return name_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    int defaultState() const { return defaultState_; }
    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    const std::vector<AnimationBinding>& bindings() const { return bindings_; }
    /// Index, or -1 when there is none of that name.
    int FindState(std::string_view name) const;
    int FindParameter(std::string_view name) const;

private:
    std::string name_;
    std::vector<AnimatorState> states_;
    int defaultState_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorTransition> transitions_;
    std::vector<AnimationBinding> bindings_;
};

}  // namespace engine
