/*
 * Turns the words of the command line into an AppOptions and builds the help text. The parser
 * walks the arguments once over a struct that starts with its defaults, so an option that is not
 * given keeps its default and one given twice keeps the last value. The first bad word ends the
 * parse with a message in `error` and no options at all, never a half-filled set. Paths are kept
 * as typed; nothing is opened here.
 */
#include "platform/app/AppOptions.h"

#include <cmath>

#include "platform/core/NumberText.h"

namespace engine {

// `args` must hold the options alone: a program name in front would be refused as an unknown
// option. --help does not stop the parse, so a bad word after it still fails the whole line.
std::optional<AppOptions> ParseAppOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like, even one that starts with "--". `i` is
        // captured by reference, so moving it on here keeps the loop from reading the value as an
        // option.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--trace-startup") {
            o.traceStartup = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
        } else if (a == "--script") {
            if (!value(o.script)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--seed") {
            uint64_t seed = 0;
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, seed)) { error = "--seed takes a whole number, not " + v; return std::nullopt; }
            o.seed = seed;
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            // from_chars reads "nan" and "inf": a run of NaN seconds would never end.
            if (!ParseNumber(v, o.seconds) || !std::isfinite(o.seconds) || o.seconds < 0) {
                error = "--seconds takes a number of seconds, not " + v;
                return std::nullopt;
            }
        } else if (a == "--speed") {
            if (!value(v)) return std::nullopt;
            if (!ParseNumber(v, o.speed) || !std::isfinite(o.speed) || o.speed <= 0) {
                error = "--speed takes a positive number, not " + v;
                return std::nullopt;
            }
        } else if (a == "--size") {
            if (!value(v)) return std::nullopt;
            const size_t x = v.find('x');
            // "800x600" splits at index 3 into "800" and "600". The npos test must come first:
            // npos + 1 wraps to 0, and the height would be read from the whole word.
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height) || o.width <= 0 || o.height <= 0) {
                error = "--size takes WIDTHxHEIGHT, not " + v;
                return std::nullopt;
            }
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

// The defaults quoted here (540x960, 10 seconds) are plain text, so they must be changed together
// with AppOptions and AppHost::DefaultHeadlessSeconds.
std::string AppOptionsHelp(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "  --headless          run without a window or sound card, as fast as the CPU allows\n"
           "  --data-dir DIR      keep saves and settings in DIR instead of the user's data folder\n"
           "  --seed N            seed of the random source (default: from the clock)\n"
           "  --seconds N         run N seconds of game time, then exit (headless default: 10)\n"
           "  --speed X           game time per real time in a window (headless runs never wait)\n"
           "  --script FILE       play a script: press buttons by path, wait, check texts, screenshots\n"
           "  --screenshot FILE   write a PNG of the last frame at exit\n"
           "  --size WxH          window size (default 540x960)\n"
           "  --trace-startup     print when the first complete screen was shown (nanoseconds since 1970)\n"
           "  --help              this list\n";
}

}  // namespace engine
