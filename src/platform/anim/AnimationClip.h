#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationCurve.h"

namespace engine {

/// What a curve drives on its target object. Transform values are local; colour and alpha
/// go through the target's IAnimatedColor.
enum class AnimatedProperty {
    PositionX, PositionY, ScaleX, ScaleY, Rotation, ColorR, ColorG, ColorB, ColorA, Alpha,
};

/// Name used in clip files ("position.x", "alpha", ...), and back.
std::optional<AnimatedProperty> ParseAnimatedProperty(std::string_view name);
std::string_view AnimatedPropertyName(AnimatedProperty property);

/// One curve of a clip, bound to an object by a slash-separated path below the animator's
/// object ("" is the animator's object itself).
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    AnimationCurve curve;
};

/// A named moment of a clip; the animator hands the name to the receivers on its object.
struct AnimationEvent {
    float time = 0;
    std::string name;
};

/// A named piece of animation: curves and events over [0, length], played once (holding
/// the last frame) or looped. Immutable once loaded; animators share it.
class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop, std::vector<AnimationTrack> tracks,
                  std::vector<AnimationEvent> events);

    /// A clip from its JSON form; nullptr and `error` ("events[1].time: ...") on bad input.
    static std::shared_ptr<const AnimationClip> FromJson(std::string name, const nlohmann::json& json,
                                                         std::string& error);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<AnimationTrack>& tracks() const { return tracks_; }
    const std::vector<AnimationEvent>& events() const { return events_; }

    /// The clip time shown at `position` seconds since the clip started: wrapped for a
    /// loop, held at the ends otherwise.
    float ClipTime(double position) const;
    /// One passing of an event: the event and the play position at which it happens.
    struct Firing {
        const AnimationEvent* event;
        double position;
    };
    /// Appends, in firing order, the events whose moments lie in (from, to] of the
    /// play position (seconds since the clip started), or [from, to] with `includeFrom`.
    /// A looped clip's events come once per loop; at a loop boundary the end events of
    /// the finished loop come before the start events of the next.
    void EventsInWindow(double from, double to, bool includeFrom, std::vector<Firing>& out) const;

private:
    std::string name_;
    float length_;
    bool loop_;
    std::vector<AnimationTrack> tracks_;
    std::vector<AnimationEvent> events_;  // sorted by time
};

}  // namespace engine
