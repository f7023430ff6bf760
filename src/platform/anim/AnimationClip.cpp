/*
 * Loads animation clips from JSON and answers what a clip shows and which events it passes at a
 * play position. Loading is strict: each reader checks one level of the JSON, stops at the first
 * problem and returns a message that its caller prefixes with the place. A clip object is built
 * only after everything has passed, so the time methods can rely on a finite length above 0 and on
 * event times inside it. The constructor sorts the events, and the window search needs that order.
 */
#include "platform/anim/AnimationClip.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/anim/JsonMembers.h"

namespace engine {
namespace {
using nlohmann::json;

// Serves both directions of the name lookup. A property without a row here can neither be loaded
// from a clip nor be named.
constexpr std::array<std::pair<AnimatedProperty, std::string_view>, 10> kPropertyNames{{
    {AnimatedProperty::PositionX, "position.x"},
    {AnimatedProperty::PositionY, "position.y"},
    {AnimatedProperty::ScaleX, "scale.x"},
    {AnimatedProperty::ScaleY, "scale.y"},
    {AnimatedProperty::Rotation, "rotation"},
    {AnimatedProperty::ColorR, "color.r"},
    {AnimatedProperty::ColorG, "color.g"},
    {AnimatedProperty::ColorB, "color.b"},
    {AnimatedProperty::ColorA, "color.a"},
    {AnimatedProperty::Alpha, "alpha"},
}};

// A frame longer than this many loops of a clip only fires the events of the last loops;
// it guards against a tiny clip turning one frame into millions of events.
constexpr double kMaxLoopsPerWindow = 1000;

std::optional<Interpolation> ParseInterpolation(std::string_view name) {
    if (name == "linear") return Interpolation::Linear;
    if (name == "step") return Interpolation::Step;
    if (name == "ease") return Interpolation::Ease;
    return std::nullopt;
}

// Times must lie in [0, length] and rise strictly. With length 1, the keys [0,0], [0.5,1], [0.5,2]
// fail at keys[2], because two keys at one moment would give the curve two values there.
bool ReadKeys(const json& keys, float length, std::vector<Keyframe>& frames, std::string& error) {
    if (!keys.is_array() || keys.empty()) return Fail(error, "keys: need at least one key");
    for (size_t k = 0; k < keys.size(); ++k) {
        const json& key = keys[k];
        const std::string at = "keys[" + std::to_string(k) + "]: ";
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
            return Fail(error, at + "must be [time, value]");
        const Keyframe f{key[0].get<float>(), key[1].get<float>()};
        // A JSON number can be finite and still too large for a float, such as 1e300, so the check
        // is made after the conversion.
        if (!std::isfinite(f.time) || !std::isfinite(f.value)) return Fail(error, at + "must be finite");
        if (f.time < 0 || f.time > length) return Fail(error, at + "time outside the clip");
        if (!frames.empty() && f.time <= frames.back().time) return Fail(error, at + "times must increase");
        frames.push_back(f);
    }
    return true;
}

// Messages start with "." or ":" because ReadClip puts the place in front, which gives for example
// "curves[2].keys[1]: times must increase".
bool ReadTrack(const json& j, float length, AnimationTrack& track, std::string& error) {
    if (!j.is_object()) return Fail(error, ": must be an object");
    if (auto key = UnknownMember(j, {"path", "property", "interpolation", "keys"}); !key.empty())
        return Fail(error, "." + key + ": unknown member");
    if (auto p = j.find("path"); p != j.end()) {
        if (!p->is_string()) return Fail(error, ".path: must be a text");
        track.path = p->get<std::string>();
    }
    auto prop = j.find("property");
    if (prop == j.end() || !prop->is_string()) return Fail(error, ".property: missing");
    auto property = ParseAnimatedProperty(prop->get<std::string>());
    if (!property) return Fail(error, ".property: unknown '" + prop->get<std::string>() + "'");
    track.property = *property;
    Interpolation interpolation = Interpolation::Linear;
    if (auto i = j.find("interpolation"); i != j.end()) {
        // A value that is not a text takes the same path as an unknown name; only a missing member
        // means linear.
        auto parsed = i->is_string() ? ParseInterpolation(i->get<std::string>()) : std::nullopt;
        if (!parsed) return Fail(error, ".interpolation: must be linear, step or ease");
        interpolation = *parsed;
    }
    auto keys = j.find("keys");
    std::vector<Keyframe> frames;
    std::string why;
    // A missing member is passed on as a JSON null, which fails the array check in ReadKeys and
    // gets the same message as an empty list.
    if (!ReadKeys(keys == j.end() ? json() : *keys, length, frames, why)) return Fail(error, "." + why);
    track.curve = AnimationCurve(std::move(frames), interpolation);
    return true;
}

bool ReadEvent(const json& j, float length, AnimationEvent& event, std::string& error) {
    if (!j.is_object()) return Fail(error, ": must be an object");
    if (auto key = UnknownMember(j, {"time", "name"}); !key.empty()) return Fail(error, "." + key + ": unknown member");
    auto time = j.find("time");
    if (time == j.end() || !time->is_number()) return Fail(error, ".time: missing");
    event.time = time->get<float>();
    // Both ends are allowed. The negated form also refuses NaN, for which each comparison is
    // false.
    if (!(event.time >= 0 && event.time <= length)) return Fail(error, ".time: outside the clip");
    auto name = j.find("name");
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty())
        return Fail(error, ".name: missing");
    event.name = name->get<std::string>();
    return true;
}

// Collects the parts while they are read, since a finished clip cannot be changed. If reading
// fails, the partly filled parts are simply dropped.
struct ClipParts {
    float length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

bool ReadClip(const json& j, ClipParts& clip, std::string& error) {
    if (!j.is_object()) return Fail(error, "must be an object");
    if (auto key = UnknownMember(j, {"length", "loop", "curves", "events"}); !key.empty())
        return Fail(error, key + ": unknown member");
    auto len = j.find("length");
    if (len == j.end() || !len->is_number()) return Fail(error, "length: missing");
    clip.length = len->get<float>();
    // Checked before the curves and events, whose times are measured against it. ClipTime and
    // EventsInWindow also divide by the length, so zero must not get through.
    if (!(clip.length > 0) || !std::isfinite(clip.length)) return Fail(error, "length: must be above 0");
    if (auto l = j.find("loop"); l != j.end()) {
        if (!l->is_boolean()) return Fail(error, "loop: must be true or false");
        clip.loop = l->get<bool>();
    }
    if (auto curves = j.find("curves"); curves != j.end()) {
        if (!curves->is_array()) return Fail(error, "curves: must be a list");
        for (size_t i = 0; i < curves->size(); ++i) {
            const std::string at = "curves[" + std::to_string(i) + "]";
            AnimationTrack track;
            std::string why;
            if (!ReadTrack((*curves)[i], clip.length, track, why)) return Fail(error, at + why);
            // One object may have several curves, but only one for each property; two would
            // compete for the same value.
            for (auto& other : clip.tracks)
                if (other.path == track.path && other.property == track.property)
                    return Fail(error, at + ": a second curve for the same value");
            clip.tracks.push_back(std::move(track));
        }
    }
    if (auto list = j.find("events"); list != j.end()) {
        if (!list->is_array()) return Fail(error, "events: must be a list");
        for (size_t i = 0; i < list->size(); ++i) {
            AnimationEvent event;
            std::string why;
            if (!ReadEvent((*list)[i], clip.length, event, why))
                return Fail(error, "events[" + std::to_string(i) + "]" + why);
            clip.events.push_back(std::move(event));
        }
    }
    return true;
}
}  // namespace

std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name) {
    for (auto& [p, n] : kPropertyNames)
        if (n == name) return p;
    return std::nullopt;
}

std::string_view AnimatedPropertyName(AnimatedProperty property) {
    for (auto& [p, n] : kPropertyNames)
        if (p == property) return n;
    return {};
}

AnimationClip::AnimationClip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks,
                             std::vector<AnimationEvent> events)
    : name_(std::move(name)), length_(length), loop_(loop), tracks_(std::move(tracks)), events_(std::move(events)) {
    // A stable sort lets events with equal times fire in the order the file lists them.
    std::stable_sort(events_.begin(), events_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

std::shared_ptr<const AnimationClip> AnimationClip::FromJson(std::string name, const json& j, std::string& error) {
    ClipParts clip;
    if (!ReadClip(j, clip, error)) return nullptr;
    return std::make_shared<AnimationClip>(std::move(name), clip.length, clip.loop, std::move(clip.tracks),
                                           std::move(clip.events));
}

// With length 2, position 5 gives 1 in a loop and 2 otherwise. In a loop, position 4 gives 0 and
// not 2: the exact end already belongs to the next round.
float AnimationClip::ClipTime(double position) const {
    if (position <= 0) return 0;
    if (!loop_) return static_cast<float>(std::min<double>(position, length_));
    return static_cast<float>(std::fmod(position, static_cast<double>(length_)));
}

void AnimationClip::EventsInWindow(double from, double to, bool includeFrom, std::vector<Firing>& out) const {
    if (events_.empty() || to < from) return;
    const double length = length_;
    // Leaving out the start lets windows follow one another without firing twice: an event at 0.5
    // belongs to (0, 0.5] and not to (0.5, 1]. The first window of a play needs includeFrom, or an
    // event at 0 would be missed.
    auto inWindow = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
    if (!loop_) {
        for (auto& e : events_)
            if (inWindow(e.time)) out.push_back({&e, e.time});
        return;
    }
    if ((to - from) / length > kMaxLoopsPerWindow) {
        // Keeps the end of the window and moves its start. With length 0.001, a window of 5
        // seconds spans 5000 loops and is cut to its last second. The new start is included, so an
        // event exactly on the cut still fires.
        from = to - kMaxLoopsPerWindow * length;
        includeFrom = true;
    }
    // Every event has one moment per loop k: k * length + time. Walking the loops in order
    // and each loop's events in order gives the firing order.
    const auto first = static_cast<int64_t>(std::floor(from / length)) - 1;
    const auto last = static_cast<int64_t>(std::floor(to / length));
    // The search begins one loop early because an event at the clip's end falls on the start of
    // the next loop; the clamp drops loops before the clip began. With length 2, events at 0 and 2
    // and the window (1.5, 4], k runs from 0 to 2 and fires at 2, 2, 4, 4, each time the end event
    // before the start event.
    for (int64_t k = std::max<int64_t>(first, 0); k <= last; ++k)
        for (auto& e : events_)
            if (const double at = static_cast<double>(k) * length + e.time; inWindow(at)) out.push_back({&e, at});
}

}  // namespace engine
