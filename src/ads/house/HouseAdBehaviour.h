#pragma once
#include <functional>
#include <string>


namespace engine {
class Component;
struct Settings;
}  // namespace engine

/// How the house adverts behave, from the settings file, so that every path of a real
/// network can be played: a fill, no fill, no network, a load delay, a video that fails
/// after some seconds.
struct HouseAdBehaviour {
    enum class Outcome { Fill, NoFill, Offline };

    bool noFill = false;
    bool offline = false;
    float loadDelay = 1;     ///< real seconds from a request to its answer
    float failAfter = 0;     ///< real seconds into a video at which it fails; 0: never
    float videoSeconds = 5;  ///< the countdown of a rewarded video

    /// A number of seconds beyond this (an hour) is a typing slip, not a wish.
    static constexpr float MaxSeconds = 3600;

    /// From the settings; a number of seconds that is negative, not finite or absurd is
    /// logged and the default is used.
    static HouseAdBehaviour FromSettings(const engine::Settings& settings);
    /// Offline wins over no fill.
    Outcome Decide() const;
    /// The reason a request without a fill reports.
    static std::string Reason(Outcome outcome);
};

/// Answers a request on `owner`'s routines after the load delay: `onFill` with a fill,
/// otherwise `onFail` with the reason (no fill, or no network).
void AnswerRequest(engine::Component& owner, const HouseAdBehaviour& behaviour, std::function<void()> onFill,
                   std::function<void(HouseAdBehaviour::Outcome, const std::string&)> onFail);
