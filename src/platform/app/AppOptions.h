#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace engine {

// What the command line asks of a run. The same program serves players, tests and tools.
struct AppOptions {
    bool headless = false;
    std::string dataDir;          // empty: the user's data folder
    std::optional<uint64_t> seed;
    double seconds = -1;          // game seconds to run, < 0: until the player quits
    double speed = 1;             // game time per real time in a window
    std::string script;           // a script file to play
    std::string screenshot;       // PNG written from the last frame
    int width = 540, height = 960;
    bool sizeGiven = false;       // --size was given: the window opens at it, not where it was left
    bool traceStartup = false;    // print the wall-clock time of the first frame shown
    LogLevel logLevel = LogLevel::Warning;  // the least severe lines the log writes to stderr
    bool help = false;
    bool version = false;

    // The ranges a run accepts: long enough for any test or play, short enough to end.
    static constexpr double MaxSeconds = 7 * 24 * 3600;
    static constexpr double MinSpeed = 0.01, MaxSpeed = 1000;
    static constexpr int MinSide = 90, MaxSide = 8192;
};

// Parses argv ("--opt value" or "--opt=value"); nullopt with `error` set (one line naming
// the option) for unknown options or bad values.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);
std::string AppOptionsHelp(const std::string& program);

// What the program does with its command line before any run: the options to run with, or
// the text to print and the exit status (0 for --help and --version, 2 for a bad command
// line: one line and a hint at --help). Also refuses, before the run, a screenshot whose
// folder cannot be written.
struct CommandLine {
    std::optional<AppOptions> options;
    std::string out, err;
    int exitStatus = 0;
};
CommandLine ReadCommandLine(const std::vector<std::string>& args, const std::string& program);

}  // namespace engine
