/*
 * Builds a controller from JSON and works out in advance the lists that playback needs. FromJson
 * reads parameters, then states, then transitions into one Parts; the order matters because a
 * transition stores its states and parameters as indices into lists that must already be complete.
 * The constructor then gives each animated value one binding and each state the list of
 * transitions that can leave it. Each reader stops at its first fault and returns false with the
 * place in error.
 */
#include "platform/anim/AnimatorController.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/anim/JsonMembers.h"

namespace engine {
namespace {
using nlohmann::json;

constexpr std::string_view kAnyState = "Any";

// Returns nullptr both when the member is absent and when it is not text, so callers report the
// two alike. The pointer leads into j and is valid only while j lives unchanged.
const std::string* TextMember(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// Gathers the readers' results, so that no controller is built until all of them have succeeded.
// The indices inside it refer to its own lists.
struct Parts {
    std::vector<AnimatorState> states;
    int defaultState = 0;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorTransition> transitions;
};

// Gives the position of the first element with that name, or -1. Callers store the position, so a
// list must not be reordered afterwards.
int IndexOf(const auto& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].name == name) return static_cast<int>(i);
    return -1;
}

bool ReadParameters(const json& j, Parts& parts, std::string& error) {
    auto list = j.find("parameters");
    if (list == j.end()) return true;
    if (!list->is_array()) return Fail(error, "parameters: must be a list");
    for (size_t i = 0; i < list->size(); ++i) {
        const json& p = (*list)[i];
        const std::string at = "parameters[" + std::to_string(i) + "]";
        if (!p.is_object()) return Fail(error, at + ": must be an object");
        // Refusing unknown members turns a misspelt optional one into an error, where it would
        // otherwise quietly take its default.
        if (auto key = UnknownMember(p, {"name", "type", "default"}); !key.empty())
            return Fail(error, at + "." + key + ": unknown member");
        const std::string* name = TextMember(p, "name");
        if (!name || name->empty()) return Fail(error, at + ".name: missing");
        // A second parameter of the same name could never be reached, as IndexOf stops at the
        // first.
        if (IndexOf(parts.parameters, *name) >= 0) return Fail(error, at + ".name: '" + *name + "' twice");
        const std::string* type = TextMember(p, "type");
        AnimatorParameter parameter;
        parameter.name = *name;
        if (type && *type == "bool") parameter.type = AnimatorParameter::Type::Bool;
        else if (type && *type == "trigger") parameter.type = AnimatorParameter::Type::Trigger;
        else return Fail(error, at + ".type: must be bool or trigger");
        // Checked after the type, because a trigger may not have a default.
        if (auto d = p.find("default"); d != p.end()) {
            if (!d->is_boolean() || parameter.type != AnimatorParameter::Type::Bool)
                return Fail(error, at + ".default: only a bool has one, true or false");
            parameter.defaultValue = d->get<bool>();
        }
        parts.parameters.push_back(std::move(parameter));
    }
    return true;
}

bool ReadStates(const json& j, const AnimatorController::ClipLookup& clips, Parts& parts, std::string& error) {
    auto list = j.find("states");
    // Refusing an empty list also makes index 0, the default state when none is named, valid.
    if (list == j.end() || !list->is_array() || list->empty()) return Fail(error, "states: need at least one state");
    for (size_t i = 0; i < list->size(); ++i) {
        const json& s = (*list)[i];
        const std::string at = "states[" + std::to_string(i) + "]";
        if (!s.is_object()) return Fail(error, at + ": must be an object");
        if (auto key = UnknownMember(s, {"name", "clip", "speed"}); !key.empty())
            return Fail(error, at + "." + key + ": unknown member");
        const std::string* name = TextMember(s, "name");
        if (!name || name->empty()) return Fail(error, at + ".name: missing");
        // As a "from", this name would be read as any state, so such a state could have no
        // transitions of its own.
        if (*name == kAnyState) return Fail(error, at + ".name: 'Any' is reserved for transitions");
        if (IndexOf(parts.states, *name) >= 0) return Fail(error, at + ".name: '" + *name + "' twice");
        AnimatorState state;
        state.name = *name;
        if (s.contains("clip")) {
            const std::string* clip = TextMember(s, "clip");
            // The lookup may be an empty function, and calling that would throw, so it is tested
            // first. A clip that is not text, or not found, ends as nullptr and is refused below.
            state.clip = clip && clips ? clips(*clip) : nullptr;
            if (!state.clip) return Fail(error, at + ".clip: no clip named '" + (clip ? *clip : std::string()) + "'");
        }
        if (auto speed = s.find("speed"); speed != s.end()) {
            // Zero is allowed and holds the state still. The isfinite test refuses a number too
            // large for a float, which would pass the first comparison as infinity.
            if (!speed->is_number() || !(speed->get<float>() >= 0) || !std::isfinite(speed->get<float>()))
                return Fail(error, at + ".speed: must be 0 or more");
            state.speed = speed->get<float>();
        }
        parts.states.push_back(std::move(state));
    }
    // Comes after the loop, so the default can be any state in the list. A value that is not text
    // becomes -1 and gets the same error as an unknown name.
    if (auto d = j.find("defaultState"); d != j.end()) {
        parts.defaultState = d->is_string() ? IndexOf(parts.states, d->get<std::string>()) : -1;
        if (parts.defaultState < 0) return Fail(error, "defaultState: not one of the states");
    }
    return true;
}

// Its errors carry no position; ReadTransitions puts one in front, such as
// "transitions[2].conditions[0]: ".
bool ReadCondition(const json& c, const Parts& parts, AnimatorCondition& condition, std::string& error) {
    if (!c.is_object()) return Fail(error, "must be an object");
    if (auto key = UnknownMember(c, {"trigger", "bool", "equals"}); !key.empty()) return Fail(error, key + ": unknown member");
    const bool isTrigger = c.contains("trigger");
    const std::string* name = TextMember(c, isTrigger ? "trigger" : "bool");
    if (!name) return Fail(error, "needs \"trigger\": name, or \"bool\": name with \"equals\"");
    condition.parameter = IndexOf(parts.parameters, *name);
    if (condition.parameter < 0) return Fail(error, "no parameter named '" + *name + "'");
    const auto type = parts.parameters[condition.parameter].type;
    // The member used has to fit the declared type: {"trigger": "Show"} fails when Show is a bool.
    if (isTrigger != (type == AnimatorParameter::Type::Trigger))
        return Fail(error, "'" + *name + "' is not a " + (isTrigger ? "trigger" : "bool"));
    // A trigger leaves condition.value at its default, since Animator::Allowed compares it only
    // for bools.
    if (!isTrigger) {
        auto equals = c.find("equals");
        if (equals == c.end() || !equals->is_boolean()) return Fail(error, "equals: must be true or false");
        condition.value = equals->get<bool>();
    }
    return true;
}

bool ReadTransitions(const json& j, Parts& parts, std::string& error) {
    auto list = j.find("transitions");
    if (list == j.end()) return true;
    if (!list->is_array()) return Fail(error, "transitions: must be a list");
    for (size_t i = 0; i < list->size(); ++i) {
        const json& t = (*list)[i];
        const std::string at = "transitions[" + std::to_string(i) + "]";
        if (!t.is_object()) return Fail(error, at + ": must be an object");
        if (auto key = UnknownMember(t, {"from", "to", "conditions", "hasExitTime", "exitTime", "canTransitionToSelf"});
            !key.empty())
            return Fail(error, at + "." + key + ": unknown member");
        AnimatorTransition transition;
        const std::string* from = TextMember(t, "from");
        if (!from) return Fail(error, at + ".from: missing");
        transition.from = *from == kAnyState ? AnimatorTransition::AnyState : IndexOf(parts.states, *from);
        // Testing the name as well keeps this check independent of the number that AnyState has.
        if (*from != kAnyState && transition.from < 0) return Fail(error, at + ".from: no state named '" + *from + "'");
        const std::string* to = TextMember(t, "to");
        // A missing, non-text or unknown target becomes -1. "Any" fails here too, because no state
        // can bear that name.
        transition.to = to ? IndexOf(parts.states, *to) : -1;
        if (transition.to < 0) return Fail(error, at + ".to: not one of the states");
        if (auto conditions = t.find("conditions"); conditions != t.end()) {
            if (!conditions->is_array()) return Fail(error, at + ".conditions: must be a list");
            for (size_t c = 0; c < conditions->size(); ++c) {
                AnimatorCondition condition;
                std::string why;
                if (!ReadCondition((*conditions)[c], parts, condition, why))
                    return Fail(error, at + ".conditions[" + std::to_string(c) + "]: " + why);
                transition.conditions.push_back(condition);
            }
        }
        if (auto exit = t.find("hasExitTime"); exit != t.end()) {
            if (!exit->is_boolean()) return Fail(error, at + ".hasExitTime: must be true or false");
            transition.hasExitTime = exit->get<bool>();
        }
        // Counted in lengths of the clip and not limited to 1: with a clip of 2 seconds, 1.5 puts
        // the exit point at 3 seconds.
        if (auto exitTime = t.find("exitTime"); exitTime != t.end()) {
            if (!exitTime->is_number() || !(exitTime->get<float>() >= 0) || !std::isfinite(exitTime->get<float>()))
                return Fail(error, at + ".exitTime: must be 0 or more");
            transition.exitTime = exitTime->get<float>();
        }
        if (auto self = t.find("canTransitionToSelf"); self != t.end()) {
            if (!self->is_boolean()) return Fail(error, at + ".canTransitionToSelf: must be true or false");
            transition.canTransitionToSelf = self->get<bool>();
        }
        // Such a transition would be taken again every frame.
        if (transition.conditions.empty() && !transition.hasExitTime)
            return Fail(error, at + ": needs a condition or an exit time");
        parts.transitions.push_back(std::move(transition));
    }
    return true;
}
}  // namespace

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorState> states, int defaultState,
                                       std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorTransition> transitions)
    : name_(std::move(name)),
      states_(std::move(states)),
      defaultState_(defaultState),
      parameters_(std::move(parameters)),
      transitions_(std::move(transitions)) {
    // Every value any clip drives gets one binding, so that a state can put back the
    // values its own clip leaves alone.
    for (auto& state : states_) {
        // A state without a clip gets no track bindings, so all its animates flags stay false and
        // entering it puts back every start value.
        if (!state.clip) continue;
        for (auto& track : state.clip->tracks()) {
            int index = -1;
            // Path and property together identify a value. Two clips that both drive the alpha of
            // "Black" share one binding, while its color.a gets another. At most one entry can
            // match, as a pair is added only when it was not found.
            for (size_t b = 0; b < bindings_.size(); ++b)
                if (bindings_[b].path == track.path && bindings_[b].property == track.property) index = int(b);
            if (index < 0) {
                index = static_cast<int>(bindings_.size());
                bindings_.push_back({track.path, track.property});
            }
            // Added once per track, in track order, because Animator::Sample pairs the two lists
            // by position.
            state.trackBindings.push_back(index);
        }
    }
    // Needs a second pass: the number of bindings is final only after each state has added its
    // own, and animates must have one flag per binding.
    for (size_t s = 0; s < states_.size(); ++s) {
        auto& state = states_[s];
        state.animates.assign(bindings_.size(), false);
        for (int b : state.trackBindings) state.animates[b] = true;
        // Two loops put transitions from any state ahead of the state's own, each group in file
        // order. If transition 0 leaves Idle and transition 1 leaves "Any", the list for Idle is
        // 1, 0. The Animator takes the first that holds, so this order is the priority.
        for (size_t t = 0; t < transitions_.size(); ++t)
            if (transitions_[t].from == AnimatorTransition::AnyState) state.transitions.push_back(int(t));
        for (size_t t = 0; t < transitions_.size(); ++t)
            if (transitions_[t].from == int(s)) state.transitions.push_back(int(t));
    }
}

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(std::string name, const json& j,
                                                                       const ClipLookup& clips, std::string& error) {
    Parts parts;
    if (!j.is_object()) {
        error = "must be an object";
        return nullptr;
    }
    if (auto key = UnknownMember(j, {"parameters", "states", "defaultState", "transitions"}); !key.empty()) {
        error = key + ": unknown member";
        return nullptr;
    }
    // The || stops at the first reader that fails, so a later one never works on incomplete lists
    // or overwrites the error.
    if (!ReadParameters(j, parts, error) || !ReadStates(j, clips, parts, error) || !ReadTransitions(j, parts, error))
        return nullptr;
    return std::make_shared<AnimatorController>(std::move(name), std::move(parts.states), parts.defaultState,
                                                std::move(parts.parameters), std::move(parts.transitions));
}

// Returns -1 for an unknown name, which Animator::Play reports as an error.
int AnimatorController::FindState(std::string_view name) const { return IndexOf(states_, name); }
int AnimatorController::FindParameter(std::string_view name) const { return IndexOf(parameters_, name); }

}  // namespace engine
