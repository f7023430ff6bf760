#pragma once
#include <memory>
#include <string>

#include "game/GameProgram.h"
#include "platform/app/AppHost.h"
#include "platform/app/AppOptions.h"
#include "platform/core/Clock.h"

namespace engine {
class ScriptRunner;
}

/// The one way the game is started and quit: by the program (src/main.cpp), the
/// whole-game tests and the benchmarks alike. Start opens the host (window or headless)
/// and the game on it; Quit does what a player's quit does: the scene's quit hooks (the
/// save pipeline: settle, write, flush), then the game and the host are closed in reverse
/// order of opening. Quit runs once; the destructor quits a game still running.
class GameApp {
public:
    /// Where the start's time went, in milliseconds.
    struct StartTimes {
        double host = 0;     ///< window or off-screen renderer, sound device
        double program = 0;  ///< the rest: what the preparation beside the host had left, the scene
    };

    /// `clock` null: the system's clock. nullptr with `error` set when the game cannot start.
    static std::unique_ptr<GameApp> Start(const engine::AppOptions& options, std::string& error,
                                          const engine::IWallClock* clock = nullptr);
    ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    engine::AppHost& host() { return *host_; }
    GameProgram& program() { return *program_; }
    engine::Scene& scene() { return program_->scene(); }
    GameServices& services() { return program_->services(); }
    const StartTimes& startTimes() const { return times_; }

    /// The host's loop, until the player quits or the asked game seconds have run; then
    /// quits. A restart the game asks for closes the game and opens it again in between. The summary counts every frame since the start (a script's too).
    engine::AppHost::Summary Run();
    /// Plays `script` frame by frame; false with `error` set at the first step that fails.
    bool Play(const engine::ScriptRunner& script, std::string& error);
    /// One frame of the fixed headless frame time, or of `seconds`; a restart the frame
    /// asked for (engine::AppHost::RequestRestart) follows at once.
    void Frame(float seconds = engine::AppHost::HeadlessFrameTime);
    /// The scene's quit hooks, then closes the game and the host. Later calls do nothing.
    void Quit();

    /// Only Start makes apps; the token keeps the constructor out of other hands.
    struct Token {};
    explicit GameApp(Token) {}

private:
    // A restart the game asked for: the quit hooks, then the game opened again on the host.
    void RestartIfAsked();
    // Opens the game again after a restart's quit; a game that cannot start again ends the
    // program with the reason, as a first start that fails does.
    void Reopen();

    engine::SystemClock systemClock_;  ///< without a clock of the caller's; outlives the program
    const engine::IWallClock* clock_ = nullptr;  ///< the caller's or systemClock_
    std::unique_ptr<engine::AppHost> host_;
    std::unique_ptr<GameProgram> program_;
    StartTimes times_;
};
