#include "platform/core/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace engine {
namespace {
struct LogState {
    bool outputEnabled = true;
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
    if (s.outputEnabled) {
        static const char* const prefixes[] = {"", "warning: ", "error: "};
        std::fprintf(stderr, "%s%.*s\n", prefixes[static_cast<int>(level)], static_cast<int>(line.size()),
                     line.data());
    }
    // A listener may remove itself; iterate over a copy of the ids.
    auto listeners = s.listeners;
    for (auto& [id, listener] : listeners) listener(level, line);
}

void Log::SetOutputEnabled(bool enabled) { State().outputEnabled = enabled; }
bool Log::OutputEnabled() { return State().outputEnabled; }

int Log::AddListener(Listener listener) {
    auto& s = State();
    s.listeners.emplace_back(s.nextId, std::move(listener));
    return s.nextId++;
}

void Log::RemoveListener(int id) {
    auto& l = State().listeners;
    std::erase_if(l, [id](auto& entry) { return entry.first == id; });
}

}  // namespace engine
