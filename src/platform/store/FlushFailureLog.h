#pragma once
#include <string>
#include <string_view>

namespace engine {

/// Reports a store whose flushes fail without a line per attempt: the game flushes every
/// few seconds, and a full disk would otherwise fill the log. The first failure is logged
/// at once; later ones at most once a RepeatSeconds, with how many failed since the last
/// line. The first success after failures is logged once.
class FlushFailureLog {
public:
    static constexpr double RepeatSeconds = 60;

    /// `store` names the store in the lines ("the plain store").
    explicit FlushFailureLog(std::string store) : store_(std::move(store)) {}

    /// A flush failed at `now` (seconds on any steady clock) for `reason`.
    void Failed(double now, std::string_view reason);
    void Succeeded();

private:
    std::string store_;
    int failures_ = 0;   // since the last success
    int unlogged_ = 0;   // failures since the last line
    double lastLine_ = 0;
};

}  // namespace engine
