#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// The game's log. Lines at or above the output level (warnings by default; `--log debug`
// shows the info lines too) go to stderr while output is on (the game's ShowLog switch),
// and every line goes to every listener regardless, so tests can read what was logged. Safe to call from any
// thread (start-up work runs beside the main thread); listeners are called one at a time.
class Log {
public:
    using Listener = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);

    static void SetOutputEnabled(bool enabled);
    static bool OutputEnabled();
    static void SetOutputLevel(LogLevel least);
    // Returns an id for RemoveListener.
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace engine
