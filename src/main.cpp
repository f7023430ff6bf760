// The program: reads the command line, opens the host (window or headless), starts the
// game and runs it until the player quits or the asked game seconds have run.
#include <cstdio>
#include <string>
#include <vector>

#include "game/GameApp.h"
#include "game/GameScriptCommands.h"
#include "game/SimulationReport.h"
#include "platform/app/AppOptions.h"
#include "platform/app/ScriptRunner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const std::string& arg : args)
        if (arg == "--simulate") return SimulationReport::RunCommand(args);
    std::string error;
    auto options = engine::ParseAppOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "forge: %s\n%s", error.c_str(), engine::AppOptionsHelp("forge").c_str());
        return 2;
    }
    if (options->help) {
        std::printf("%s%s", engine::AppOptionsHelp("forge").c_str(), SimulationReport::Help().c_str());
        return 0;
    }
    std::optional<engine::ScriptRunner> script;
    if (!options->script.empty()) {
        script = engine::ScriptRunner::Load(options->script, error, GameScriptCommands());
        if (!script) {
            std::fprintf(stderr, "forge: %s\n", error.c_str());
            return 2;
        }
        // A script decides how long the run lasts.
        if (options->seconds < 0) options->seconds = 0;
    }
    auto game = GameApp::Start(*options, error);
    if (!game) {
        std::fprintf(stderr, "forge: cannot start: %s\n", error.c_str());
        return 1;
    }
    if (script && !game->Play(*script, error)) {
        std::fprintf(stderr, "forge: script failed: %s\n", error.c_str());
        return 3;  // the game quits as the player would on the way out
    }
    const bool headless = game->host().headless();
    const auto summary = game->Run();
    if (headless)
        std::printf("forge: ran %ld frames, %.1f s of game time in %.2f s\n", summary.frames, summary.gameSeconds,
                    summary.realSeconds);
    return 0;
}
