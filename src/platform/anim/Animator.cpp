/*
 * Plays one controller state at a time and writes its clip's values to the bound objects.
 * LateUpdate binds the targets, takes a condition transition if one holds, and lets Advance fire
 * events, sample the clip and perhaps take an exit transition. Play, Rebind and Take switch states
 * through Enter, which raises generation_ so that an event loop in progress notices. Targets are
 * addressed by binding index, so targets_ has to match the bindings of controller_, and start
 * values must be put back before either is replaced.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/anim/IAnimatedColor.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
// Exit points are compared with a play position summed from float frame times.
constexpr double kExitSlack = 1e-6;

// Relies on the enum listing the colour and alpha members last, from ColorR on.
bool IsColour(AnimatedProperty p) { return p >= AnimatedProperty::ColorR; }
}  // namespace

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Has to run while the old controller is still set, because Write finds each property through
    // controller_->bindings().
    if (bound_) RestoreDefaults();
    controller_ = std::move(controller);
    targets_.clear();
    bound_ = false;
    ResetParameters();
    // -1 stands for nothing to play; LateUpdate and Rebind return early on it.
    state_ = -1;
    if (controller_ && !controller_->states().empty())
        state_ = std::clamp(controller_->defaultState(), 0, static_cast<int>(controller_->states().size()) - 1);
    position_ = 0;
    started_ = false;
    // Stops a FireEvents loop that is calling the handler this call came from.
    ++generation_;
}

bool Animator::Play(std::string_view state, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(state) : -1;
    if (index < 0) {
        Log::Error("Animator on " + gameObject().Path() + ": no state named '" + std::string(state) + "'");
        return false;
    }
    // NaN, infinite and negative values start at 0. There is no upper limit: 1.5 on a state of
    // length 2 gives position 3.
    const float at = std::isfinite(normalizedTime) ? std::max(normalizedTime, 0.f) : 0.f;
    Enter(index, static_cast<double>(at) * controller_->states()[index].length());
    return true;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int p = Parameter(name, AnimatorParameter::Type::Bool); p >= 0) values_[p] = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int p = Parameter(name, AnimatorParameter::Type::Bool);
    // An unknown name, or the name of a trigger, reads as false.
    return p >= 0 && values_[p];
}

void Animator::SetTrigger(std::string_view name) {
    if (int p = Parameter(name, AnimatorParameter::Type::Trigger); p >= 0) values_[p] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int p = Parameter(name, AnimatorParameter::Type::Trigger); p >= 0) values_[p] = false;
}

void Animator::Rebind() {
    if (!controller_ || state_ < 0) return;
    // The start values go back before bound_ is cleared, because Enter binds again and reads the
    // current values as the new defaults. Without this step, half-animated values would become the
    // defaults.
    if (bound_) RestoreDefaults();
    bound_ = false;
    ResetParameters();
    Enter(std::clamp(controller_->defaultState(), 0, static_cast<int>(controller_->states().size()) - 1), 0);
}

const std::string& Animator::stateName() const {
    static const std::string none;
    return controller_ && state_ >= 0 ? CurrentState().name : none;
}

float Animator::normalizedTime() const {
    if (!controller_ || state_ < 0) return 0;
    const float length = CurrentState().length();
    return length > 0 ? static_cast<float>(position_ / length) : 0.f;
}

void Animator::LateUpdate() {
    if (!controller_ || state_ < 0) return;
    // An event handler may replace the controller; keep this one alive until we are done.
    const auto keep = controller_;
    // Comes before anything is sampled, since the values read while binding are the ones later put
    // back.
    EnsureBound();
    if (const AnimatorTransition* t = ConditionTransition()) Take(*t);
    const float frame = updateMode == UpdateMode::Scaled ? time().deltaTime : time().unscaledDeltaTime;
    const float rate = speed > 0 ? speed : 0.f;  // also turns NaN into 0
    // CurrentState() is read after Take, so a state entered just now already plays this frame, at
    // its own speed.
    const double seconds = frame > 0 ? static_cast<double>(frame) * rate * CurrentState().speed : 0.0;
    Advance(seconds);
}

void Animator::Advance(double seconds) {
    const AnimatorState& state = CurrentState();
    const double from = position_;
    double to = from + seconds;
    double exitAt = 0;
    // Cuts the step at the exit point, so events beyond it do not fire. From 0.9 with a step of
    // 0.2 and an exit at 1, the state stops at 1, not 1.1. An exit point already behind leaves the
    // position where it is.
    if (ExitTransition(to, exitAt)) to = std::clamp(exitAt, from, to);
    // On the first advance after entering, an event exactly at the start position counts too.
    // Later the start is the end of the previous window, whose events have already had their turn.
    const bool includeFrom = !started_;
    started_ = true;
    // After false, position_ and state_ may belong to a newly entered state, so nothing more is
    // written here.
    if (state.clip && !FireEvents(*state.clip, from, to, includeFrom)) return;
    position_ = to;
    Sample();
    // Handlers may have changed parameters: decide on what holds now.
    if (const AnimatorTransition* exit = ExitTransition(position_, exitAt)) Take(*exit);
}

void Animator::Enter(int state, double position) {
    // Play can come before the first LateUpdate, and the writes below need targets_ filled.
    EnsureBound();
    state_ = state;
    position_ = position;
    started_ = false;
    ++generation_;
    const AnimatorState& s = CurrentState();
    // Puts back only what the new clip does not drive; Sample sets the rest. A state without a
    // clip puts back everything.
    for (size_t b = 0; b < targets_.size(); ++b)
        if (!s.animates[b]) Write(b, targets_[b].defaultValue);
    Sample();
}

void Animator::Sample() {
    const AnimatorState& state = CurrentState();
    if (!state.clip) return;
    const float t = state.clip->ClipTime(position_);
    const auto& tracks = state.clip->tracks();
    // trackBindings runs parallel to tracks: entry i is the binding that track i writes to.
    for (size_t i = 0; i < tracks.size(); ++i) Write(state.trackBindings[i], tracks[i].curve.Evaluate(t));
}

bool Animator::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
    std::vector<AnimationClip::Firing> firings;
    // The whole list is gathered before the first handler runs, so a handler cannot alter which
    // events belong to this frame, only cut the list short.
    clip.EventsInWindow(from, to, includeFrom, firings);
    const uint64_t generation = generation_;
    for (const AnimationClip::Firing& f : firings) {
        // The handler sees the clip as it is at the event, however far the frame goes on.
        position_ = f.position;
        Sample();
        Dispatch(f.event->name);
        // Comparing generation_ rather than state_ also catches a handler that restarts the very
        // same state.
        if (generation_ != generation || !isActiveAndEnabled() || gameObject().destroyRequested()) return false;
    }
    return true;
}

void Animator::Dispatch(const std::string& event) {
    // A handler may add or destroy components: walk a snapshot, checking each one is still there.
    const auto components = gameObject().GetComponents<Component>();
    const std::vector<Ref<Component>> snapshot(components.begin(), components.end());
    bool handled = false;
    for (const Ref<Component>& ref : snapshot) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || gameObject().destroyRequested()) continue;
        // The |= still calls each further receiver after one has handled the event.
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(c)) handled |= receiver->OnAnimationEvent(event);
    }
    if (!handled) WarnOnce("Animator on " + gameObject().Path() + ": nothing handles the event '" + event + "'");
}

bool Animator::Allowed(const AnimatorTransition& t) const {
    // Without this, an "Any" transition on a bool would restart its own target every frame while
    // the bool holds. A transition that names the state itself as "from" is not held back.
    if (t.from == AnimatorTransition::AnyState && t.to == state_ && !t.canTransitionToSelf) return false;
    for (const AnimatorCondition& c : t.conditions) {
        const bool isTrigger = controller_->parameters()[c.parameter].type == AnimatorParameter::Type::Trigger;
        // A trigger only has to be set, while a bool has to equal the wanted value. With no
        // conditions the loop is skipped and the transition is allowed, as a plain exit-time
        // transition needs.
        if (isTrigger ? !values_[c.parameter] : values_[c.parameter] != c.value) return false;
    }
    return true;
}

const AnimatorTransition* Animator::ConditionTransition() const {
    // The controller lists transitions from any state first, then the state's own, so the first
    // match has the right priority.
    for (int index : CurrentState().transitions) {
        const AnimatorTransition& t = controller_->transitions()[index];
        if (!t.hasExitTime && Allowed(t)) return &t;
    }
    return nullptr;
}

// Finds the allowed exit transition with the earliest exit point not beyond upTo, and returns that
// point in seconds through exitAt. Advance asks twice: first with the intended end of the step, to
// shorten it, then with the position reached, to decide.
const AnimatorTransition* Animator::ExitTransition(double upTo, double& exitAt) const {
    const AnimatorState& state = CurrentState();
    const AnimatorTransition* best = nullptr;
    for (int index : state.transitions) {
        const AnimatorTransition& t = controller_->transitions()[index];
        if (!t.hasExitTime || !Allowed(t)) continue;
        const double at = static_cast<double>(t.exitTime) * state.length();
        // exitAt is compared only once best is set, so the caller's starting value does not
        // matter. The >= keeps the first listed of two equal exit points.
        if (at > upTo + kExitSlack || (best && at >= exitAt)) continue;
        best = &t;
        exitAt = at;
    }
    return best;
}

void Animator::Take(const AnimatorTransition& transition) {
    // Clears only the triggers this transition used. Others stay set until a transition uses them
    // or they are reset.
    for (const AnimatorCondition& c : transition.conditions)
        if (controller_->parameters()[c.parameter].type == AnimatorParameter::Type::Trigger)
            values_[c.parameter] = false;
    Enter(transition.to, 0);
}

void Animator::ResetParameters() {
    values_.clear();
    if (!controller_) return;
    // Filled in the controller's order, so a parameter index is also an index into values_.
    // Triggers start unset.
    for (const AnimatorParameter& p : controller_->parameters())
        values_.push_back(p.type == AnimatorParameter::Type::Bool && p.defaultValue);
}

int Animator::Parameter(std::string_view name, AnimatorParameter::Type type) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    // A parameter of the other type counts as missing, so SetTrigger on a bool warns and changes
    // nothing.
    if (index < 0 || controller_->parameters()[index].type != type) {
        const char* kind = type == AnimatorParameter::Type::Bool ? "bool" : "trigger";
        WarnOnce("Animator on " + gameObject().Path() + ": no " + kind + " parameter '" + std::string(name) + "'");
        return -1;
    }
    return index;
}

void Animator::EnsureBound() {
    if (bound_) return;
    bound_ = true;
    BindTargets();
}

void Animator::BindTargets() {
    const auto& bindings = controller_->bindings();
    // Each binding gets an entry even when its target is missing; found then stays false and Write
    // skips it, which keeps the indices aligned.
    targets_.assign(bindings.size(), Target{});
    for (size_t b = 0; b < bindings.size(); ++b) {
        const AnimationBinding& binding = bindings[b];
        Target& target = targets_[b];
        GameObject* object = binding.path.empty() ? &gameObject() : gameObject().Find(binding.path);
        const std::string what = "Animator on " + gameObject().Path() + ": ";
        if (!object) {
            WarnOnce(what + "no object '" + binding.path + "' to animate");
            continue;
        }
        target.object = object;
        if (IsColour(binding.property)) {
            // The first component that implements IAnimatedColor is used. Its Ref is stored beside
            // the raw interface pointer, to tell later whether that pointer may still be used.
            for (Component* c : object->GetComponents<Component>())
                if (auto* colour = dynamic_cast<IAnimatedColor*>(c)) {
                    target.colorOwner = c;
                    target.color = colour;
                    break;
                }
            if (!target.color) {
                WarnOnce(what + "nothing coloured on '" + object->Path() + "' for " +
                         std::string(AnimatedPropertyName(binding.property)));
                continue;
            }
        }
        target.found = true;
        target.defaultValue = Read(binding, target);
    }
}

void Animator::RestoreDefaults() {
    for (size_t b = 0; b < targets_.size(); ++b) Write(b, targets_[b].defaultValue);
}

float Animator::Read(const AnimationBinding& binding, const Target& target) const {
    const GameObject* o = target.object.get();
    if (!o) return 0;
    const Transform& t = o->transform();
    const bool colourLive = target.colorOwner != nullptr;
    switch (binding.property) {
        case AnimatedProperty::PositionX: return t.localPosition.x;
        case AnimatedProperty::PositionY: return t.localPosition.y;
        case AnimatedProperty::ScaleX: return t.localScale.x;
        case AnimatedProperty::ScaleY: return t.localScale.y;
        case AnimatedProperty::Rotation: return t.localRotation;
        case AnimatedProperty::ColorR: return colourLive ? target.color->GetAnimatedColor().r : 0.f;
        case AnimatedProperty::ColorG: return colourLive ? target.color->GetAnimatedColor().g : 0.f;
        case AnimatedProperty::ColorB: return colourLive ? target.color->GetAnimatedColor().b : 0.f;
        case AnimatedProperty::ColorA: return colourLive ? target.color->GetAnimatedColor().a : 0.f;
        case AnimatedProperty::Alpha: return colourLive ? target.color->GetAnimatedAlpha() : 0.f;
    }
    return 0;
}

void Animator::Write(size_t binding, float value) {
    Target& target = targets_[binding];
    // The object may have been destroyed since binding, so it is looked up again for each write.
    GameObject* o = target.found ? target.object.get() : nullptr;
    if (!o) return;
    Transform& t = o->transform();
    const AnimatedProperty property = controller_->bindings()[binding].property;
    if (IsColour(property) && target.colorOwner == nullptr) return;
    switch (property) {
        case AnimatedProperty::PositionX: t.localPosition.x = value; return;
        case AnimatedProperty::PositionY: t.localPosition.y = value; return;
        case AnimatedProperty::ScaleX: t.localScale.x = value; return;
        case AnimatedProperty::ScaleY: t.localScale.y = value; return;
        case AnimatedProperty::Rotation: t.localRotation = value; return;
        case AnimatedProperty::Alpha: target.color->SetAnimatedAlpha(value); return;
        case AnimatedProperty::ColorR:
        case AnimatedProperty::ColorG:
        case AnimatedProperty::ColorB:
        case AnimatedProperty::ColorA: break;
    }
    // Reads the whole colour and changes one channel, so channels written by earlier tracks in the
    // same pass survive.
    Color c = target.color->GetAnimatedColor();
    float& channel = property == AnimatedProperty::ColorR   ? c.r
                     : property == AnimatedProperty::ColorG ? c.g
                     : property == AnimatedProperty::ColorB ? c.b
                                                            : c.a;
    channel = value;
    target.color->SetAnimatedColor(c);
}

void Animator::WarnOnce(const std::string& what) const {
    // Compares the whole text, so the same problem at another path is still logged.
    if (std::find(warned_.begin(), warned_.end(), what) != warned_.end()) return;
    warned_.push_back(what);
    Log::Warning(what);
}

}  // namespace engine
