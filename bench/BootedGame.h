#pragma once
// The whole game booted headless for a benchmark, as the end-to-end tests boot it: a data
// folder of the caller's (a temporary one), a fake clock, a fixed seed, the null renderer,
// stepped frame by frame with the fixed headless frame time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "economy/currency/CurrencyManager.h"
#include "frame/SavePipeline.h"
#include "game/GameApp.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "support/TempFolder.h"

/// Counts the warnings and errors the game logs, so a figure measured on a game that is
/// failing quietly shows it, and the blob saves the save pipeline made meanwhile, so the
/// work measured is the work named.
class LogTally {
public:
    explicit LogTally(engine::Scene& scene)
        : saves_(&SavePipeline::Of(scene).counts()),
          blobSavesBefore_(saves_->blobSaves),
          id_(engine::Log::AddListener([this](engine::LogLevel level, std::string_view) {
              if (level == engine::LogLevel::Warning) ++warnings;
              if (level == engine::LogLevel::Error) ++errors;
          })) {}
    ~LogTally() { engine::Log::RemoveListener(id_); }
    LogTally(const LogTally&) = delete;
    LogTally& operator=(const LogTally&) = delete;

    void Report(benchmark::State& state) const {
        state.counters["log_warnings"] = double(warnings);
        state.counters["log_errors"] = double(errors);
        state.counters["blob_saves"] = double(saves_->blobSaves - blobSavesBefore_);
    }

    long warnings = 0;
    long errors = 0;

private:
    const SavePipeline::Counts* saves_;
    int blobSavesBefore_;
    int id_;
};

struct BootedGame {
    /// Boots on `dataDir` with a screen of `width` x `height`, drawing every frame when
    /// `draw` is set (a headless host draws none otherwise), with the software renderer
    /// instead of the null one when `software` is set, in a real window (needs a display)
    /// when `window` is set; ok() is false (and `error`
    /// says why) when the game cannot start.
    explicit BootedGame(const std::filesystem::path& dataDir, bool draw = false, int width = 540,
                        int height = 960, bool software = false, bool window = false) {
        engine::AppOptions options;
        options.width = width;
        options.height = height;
        // A run that keeps a picture draws with the off-screen software renderer.
        if (software) options.screenshot = (dataDir / "last-frame.png").string();
        options.headless = !window;
        options.dataDir = dataDir.string();
        options.seed = 7;
        app = GameApp::Start(options, error, &clock);
        if (!app) return;
        host = &app->host();
        game = &app->program();
        host->SetDrawEveryFrame(draw);
        const auto programReady = std::chrono::steady_clock::now();
        Frames(2);  // the start-up scene loads the game scene, which runs its first frame
        boot = {app->startTimes().host, app->startTimes().program,
                Milliseconds(std::chrono::steady_clock::now() - programReady)};
    }
    ~BootedGame() { app.reset(); }  // quits as the player would
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    bool ok() const { return app != nullptr; }
    static double Milliseconds(std::chrono::steady_clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    }
    engine::Scene& scene() { return game->scene(); }

    /// One frame of the fixed headless frame time; the wall clock moves with the game.
    void Frame() {
        clock.Advance(engine::AppHost::HeadlessFrameTime);
        app->Frame();
    }
    void Frames(long count) {
        for (long i = 0; i < count; ++i) Frame();
    }
    void Seconds(double seconds) { Frames(long(seconds / engine::AppHost::HeadlessFrameTime + 0.5)); }

    /// What the headless renderer has drawn so far; null when the host draws for real.
    const engine::NullRenderer::Stats* DrawStats() const {
        const auto* null = dynamic_cast<const engine::NullRenderer*>(&host->renderer());
        return null ? &null->stats() : nullptr;
    }

    static Korvel::system::Currency::CurrencyManager& Currencies() {
        return *Korvel::system::Currency::CurrencyManager::Instance();
    }

    /// Where the boot's time went, in milliseconds: the host (renderer, audio), the program
    /// (data folder, stores, fonts, atlas, texts, sounds, content) and the two frames that
    /// build the game scene and show the main menu.
    struct BootTimes {
        double host = 0, program = 0, firstFrames = 0;
    };

    engine::FakeClock clock;
    BootTimes boot;
    std::string error;
    std::unique_ptr<GameApp> app;
    engine::AppHost* host = nullptr;
    GameProgram* game = nullptr;
};

/// A memory figure of this process in MB from /proc/self/status: "VmRSS" (resident now)
/// or "VmHWM" (the peak resident); 0 where unknown.
inline double StatusMegabytes(const std::string& field = "VmRSS") {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = field + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::stod(line.substr(prefix.size())) / 1024.0;  // the line is in kB
    return 0;
}
