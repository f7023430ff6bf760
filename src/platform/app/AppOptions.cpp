#include "platform/app/AppOptions.h"

#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "platform/core/NumberText.h"

namespace engine {
namespace {

bool ParseLogLevel(const std::string& text, LogLevel& level) {
    if (text == "debug")
        level = LogLevel::Info;
    else if (text == "warning")
        level = LogLevel::Warning;
    else if (text == "error")
        level = LogLevel::Error;
    else
        return false;
    return true;
}

// A screenshot is written at the end of the run: a folder that cannot take it is told now.
bool ScreenshotFolderWritable(const std::string& file, std::string& error) {
    std::filesystem::path folder = std::filesystem::path(file).parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "--screenshot: no folder " + folder.string();
        return false;
    }
    if (::access(folder.c_str(), W_OK) != 0) {
        error = "--screenshot: cannot write in " + folder.string();
        return false;
    }
    return true;
}

}  // namespace

std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        std::optional<std::string> attached;  // the value of "--opt=value"
        if (const size_t eq = a.find('='); a.starts_with("--") && eq != std::string::npos) {
            attached = a.substr(eq + 1);
            a.resize(eq);
        }
        auto value = [&](std::string& out) {
            if (attached) {
                out = *attached;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        auto flag = [&]() {
            if (attached) error = a + " takes no value";
            return !attached;
        };
        std::string v;
        if (a == "--headless") {
            if (!flag()) return std::nullopt;
            o.headless = true;
        } else if (a == "--trace-startup") {
            if (!flag()) return std::nullopt;
            o.traceStartup = true;
        } else if (a == "--help" || a == "-h") {
            if (!flag()) return std::nullopt;
            o.help = true;
        } else if (a == "--version") {
            if (!flag()) return std::nullopt;
            o.version = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            if (o.dataDir.empty()) {
                error = "--data-dir takes a folder, not an empty text";
                return std::nullopt;
            }
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
            if (o.screenshot.empty()) {
                error = "--screenshot takes a file, not an empty text";
                return std::nullopt;
            }
        } else if (a == "--log") {
            if (!value(v)) return std::nullopt;
            if (!ParseLogLevel(v, o.logLevel)) {
                error = "--log takes debug, warning or error, not " + v;
                return std::nullopt;
            }
        } else if (a == "--seed") {
            uint64_t seed = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, seed)) { error = "--seed takes a whole number, not " + v; return std::nullopt; }
            o.seed = seed;
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            // from_chars reads "nan" and "inf": a run of NaN seconds would never end.
            if (!ParseNumber(v, o.seconds) || !std::isfinite(o.seconds) || o.seconds < 0 ||
                o.seconds > AppOptions::MaxSeconds) {
                error = "--seconds takes a number of seconds from 0 to " +
                        NumberText(AppOptions::MaxSeconds) + ", not " + v;
                return std::nullopt;
            }
        } else if (a == "--speed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.speed) ||
                !(o.speed >= AppOptions::MinSpeed && o.speed <= AppOptions::MaxSpeed)) {
                error = "--speed takes a number from " + NumberText(AppOptions::MinSpeed) + " to " +
                        NumberText(AppOptions::MaxSpeed) + ", not " + v;
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            auto side = [](int n) { return n >= AppOptions::MinSide && n <= AppOptions::MaxSide; };
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height) || !side(o.width) || !side(o.height)) {
                error = "--size takes WIDTHxHEIGHT, each from " + std::to_string(AppOptions::MinSide) +
                        " to " + std::to_string(AppOptions::MaxSide) + ", not " + v;
                return std::nullopt;
            }
            o.sizeGiven = true;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

std::string AppOptionsHelp(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --headless          run without a window or sound card, as fast as the CPU allows\n"
           "  --data-dir DIR      keep saves and settings in DIR instead of the user's data folder\n"
           "  --seed N            seed of the random source (default: from the clock)\n"
           "  --seconds N         run N seconds of game time (at most a week), then exit (headless default: "
           "10)\n"
           "  --speed X           game time per real time in a window, 0.01 to 1000 (headless runs never "
           "wait)\n"
           "  --script FILE       play a script: press buttons by path, wait, check texts, screenshots\n"
           "  --screenshot FILE   write a PNG of the last frame at exit\n"
           "  --size WxH          window size, each side 90 to 8192 (default 540x960)\n"
           "  --log LEVEL         what the log prints on stderr: debug, warning (default) or error\n"
           "  --trace-startup     print when the first complete screen was shown (nanoseconds since 1970)\n"
           "  --version           the game's version\n"
           "  -h, --help          this list\n"
           "Options take their value as the next word or after '=' (--seconds=5).\n";
}

CommandLine ReadCommandLine(const std::vector<std::string>& args, const std::string& program) {
    CommandLine line;
    std::string error;
    line.options = ParseAppOptions(args, error);
    if (line.options && !line.options->screenshot.empty() && !line.options->help && !line.options->version)
        if (!ScreenshotFolderWritable(line.options->screenshot, error)) line.options.reset();
    if (!line.options) {
        line.err = program + ": " + error + " (try " + program + " --help)\n";
        line.exitStatus = 2;
    } else if (line.options->help) {
        line.out = AppOptionsHelp(program);
        line.options.reset();
    } else if (line.options->version) {
        line.out = program + " " FORGE_VERSION "\n";
        line.options.reset();
    }
    return line;
}

}  // namespace engine
