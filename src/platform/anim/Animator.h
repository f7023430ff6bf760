#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace engine {

class IAnimatedColor;

/// Plays an AnimatorController on its object: one state at a time, its clip driving
/// transform and colour values of the object and of objects below it, its events handed
/// to the AnimationEventReceiver components of the object.
///
/// Each frame, after Update and routines (so whatever they asked for this frame shows at
/// once), the animator:
///   1. takes the first transition without exit time whose conditions hold (transitions
///      from any state are tried first; a trigger is consumed when its transition is taken);
///   2. advances the state by the frame time x speed x the state's speed, firing every
///      event whose moment was passed: each exactly once, however long the frame; a looped
///      clip's events once per loop; an event at time 0 when the state starts; an event at
///      the end before the clip loops or stops. Each handler sees the clip applied at its
///      event's moment (stateTime() reads that moment); then the clip is applied at the new
///      time;
///   3. takes the transition with exit time whose conditions hold and whose exit point
///      comes first (ties: the first listed) once the state has played that far; the state
///      stops exactly at that point and the next state starts from 0 in the next frame.
/// Transitions are instant (no blending). Entering a state puts back the start values of
/// everything the controller animates that the new state's clip leaves alone.
/// A missing target (no object at a path, nothing coloured on it) or an event nobody
/// handles is logged once and skipped.
/// A disabled animator, or one on an inactive object, is frozen where it was; a speed of
/// 0 freezes time too (transitions on conditions still happen). If an event handler
/// restarts, disables, deactivates or destroys the animator, the rest of that frame's
/// events and the exit transition are dropped.
class Animator : public Component {
public:
    enum class UpdateMode {
        Scaled,    ///< game time: stops with a time scale of 0
        Unscaled,  ///< real time: keeps playing while the game is paused
    };

    /// Multiplies the play speed; negative values count as 0.
    float speed = 1;
    UpdateMode updateMode = UpdateMode::Scaled;

    /// Starts over with this controller in its default state, parameters at their
    /// defaults. The targets are looked up when the animator first plays, so the object
    /// tree may still be built after this call.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return controller_; }

    /// Enters the named state at a point of its clip (0 = start, 1 = end) and applies it.
    /// Returns false (and logs) when there is no such state.
    bool Play(std::string_view state, float normalizedTime = 0);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    /// Resets the animator: puts back the start values of everything it animates, looks
    /// its targets up again, returns the parameters to their defaults and enters the
    /// default state.
    void Rebind();

    /// Name of the current state ("" without a controller).
    const std::string& stateName() const;
    bool IsInState(std::string_view name) const { return controller_ && stateName() == name; }
    /// Seconds played in the current state (counting every loop), and the same as a
    /// fraction of its clip's length.
    double stateTime() const { return position_; }
    float normalizedTime() const;

    void LateUpdate() override;

private:
    struct Target {
        Ref<GameObject> object;
        Ref<Component> colorOwner;
        IAnimatedColor* color = nullptr;  // valid while colorOwner is
        float defaultValue = 0;
        bool found = false;
    };

    const AnimatorState& CurrentState() const { return controller_->states()[state_]; }
    void Advance(double seconds);
    void Enter(int state, double position);
    void Sample();
    bool FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom);
    void Dispatch(const std::string& event);
    bool Allowed(const AnimatorTransition& transition) const;
    const AnimatorTransition* ConditionTransition() const;
    const AnimatorTransition* ExitTransition(double upTo, double& exitAt) const;
    void Take(const AnimatorTransition& transition);
    void ResetParameters();
    int Parameter(std::string_view name, AnimatorParameter::Type type) const;
    void EnsureBound();
    void BindTargets();
    void RestoreDefaults();
    float Read(const AnimationBinding& binding, const Target& target) const;
    void Write(size_t binding, float value);
    void WarnOnce(const std::string& what) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<bool> values_;  // per parameter: a bool's value, or whether a trigger is set
    std::vector<Target> targets_;  // per binding of the controller
    bool bound_ = false;
    int state_ = -1;
    double position_ = 0;
    bool started_ = false;  // the state has advanced since it was entered
    uint64_t generation_ = 0;  // changes whenever a state is entered
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
