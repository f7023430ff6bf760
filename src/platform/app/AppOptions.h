#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    bool traceStartup = false;    // print the wall-clock time of the first frame shown
    bool help = false;
};

// Parses argv; nullopt with `error` set for unknown options or bad values.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error);
std::string AppOptionsHelp(const std::string& program);

}  // namespace engine
