/*
 * Sends each log line to stderr, if the switch and level let it through, and then to the listeners
 * unfiltered. One function-local state holds the settings, the listeners and the mutex that each
 * entry point locks first, so calls from several threads take turns.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {
namespace {
// Start-up work on other threads may log too. Recursive: a listener may log.
struct LogState {
    std::recursive_mutex mutex;
    bool outputEnabled = true;
    LogLevel outputLevel = LogLevel::Warning;
    int nextId = 1;
    std::vector<std::pair<int, Log::Listener>> listeners;
};
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    auto& s = State();
    const std::lock_guard lock(s.mutex);
    if (s.outputEnabled && level >= s.outputLevel) {
        static const char* const prefixes[] = {"", "warning: ", "error: "};
        // The view need not end in a null character, so its length is passed as the precision. The
        // prefix is picked by the level's numeric value, so the array must keep the order of
        // LogLevel.
        std::fprintf(stderr, "%s%.*s\n", prefixes[static_cast<int>(level)], static_cast<int>(line.size()),
                     line.data());
    }
    // A listener may remove itself; iterate over a copy of the ids.
    auto listeners = s.listeners;
    // The lock is still held here. A listener added by another one is not in the copy and gets its
    // first line from the next Write.
    for (auto& [id, listener] : listeners) listener(level, line);
}

void Log::SetOutputEnabled(bool enabled) {
    const std::lock_guard lock(State().mutex);
    State().outputEnabled = enabled;
}

bool Log::OutputEnabled() {
    const std::lock_guard lock(State().mutex);
    return State().outputEnabled;
}

void Log::SetOutputLevel(LogLevel least) {
    const std::lock_guard lock(State().mutex);
    State().outputLevel = least;
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    const std::lock_guard lock(s.mutex);
    s.listeners.emplace_back(s.nextId, std::move(listener));
    return s.nextId++;
}

void Log::RemoveListener(int id) {
    const std::lock_guard lock(State().mutex);
    auto& l = State().listeners;
    std::erase_if(l, [id](auto& entry) { return entry.first == id; });
}

}  // namespace engine
