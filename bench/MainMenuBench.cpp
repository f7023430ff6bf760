// The real game scene on the main menu: one whole frame (UI routing, step, drawing on the
// null renderer) while the currency bar counts up and eight reward icons fly into it; a
// headless frame of the main menu with nothing changing on it (it should cost next to
// nothing); the menu in a real window; and the start-up from nothing to the first drawn
// frame of the main menu.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>

#include "BootedGame.h"
#include "frame/GameManager.h"
#include "economy/reward/CurrencyShowerController.h"
#include "economy/reward/RewardShower.h"
#include "platform/core/Scene.h"

namespace {

using Korvel::SpecialData::NameCurrency;
namespace Currency = Korvel::system::Currency;

// A plain grant restarts the coin display's count-up (about 2 s) before it ends; a grant of
// eight icons lasts one flight (1 s back, 5 s to the bar), so the next one starts as the
// last icons land and eight stay in the air.
constexpr long kCountUpEvery = 90;                // frames: 1.5 s
constexpr long kIconGrantEvery = 360;             // frames: 6 s
constexpr engine::Vec3 kIconStart{540, 1100, 0};  // canvas point, mid-screen below the header

class MainMenuPlay {
public:
    explicit MainMenuPlay(BootedGame& game) : game_(game) {
        rewards_ = game.scene().FindObjectOfType<Currency::RewardShower>();
        for (auto* display : game.scene().FindObjectsOfType<Currency::CurrencyShowerController>())
            if (display->currency.type == int32_t(NameCurrency::Coin)) coins_ = display;
    }
    bool ok() const { return rewards_ && coins_; }

    void Frame() {
        if (frame_ % kCountUpEvery == 0)
            BootedGame::Currencies().AddCurrency(Currency::CurrencyNeeded(NameCurrency::Coin, 5000.0), "",
                                                 "");
        if (frame_ % kIconGrantEvery == 0)
            BootedGame::Currencies().AddCurrency(Currency::CurrencyNeeded(NameCurrency::Coin, 800.0),
                                                 kIconStart, "Reward", "Chest", 8);
        ++frame_;
        game_.Frame();
    }

    int IconsInAir() const {
        int flying = 0;
        for (const auto* list : {&rewards_->pool.Items, &rewards_->pool.extraItem})
            for (const auto& icon : *list)
                if (icon && icon->GetState()) ++flying;
        return flying;
    }
    bool Counting() const { return coins_->set; }

private:
    BootedGame& game_;
    Currency::RewardShower* rewards_ = nullptr;
    Currency::CurrencyShowerController* coins_ = nullptr;
    long frame_ = 0;
};

// Past the opening fade and the save guard, on the main menu; false (the benchmark skipped)
// when the game did not get there.
bool ReachMainMenu(benchmark::State& state, BootedGame& game) {
    if (!game.ok()) {
        state.SkipWithError(game.error.c_str());
        return false;
    }
    engine::Log::SetOutputEnabled(false);
    game.Seconds(4);
    if (GameManager::state() == GameState::MainMenu) return true;
    state.SkipWithError("not on the main menu");
    return false;
}

void BM_MainMenuFrameCountingWithEightIcons(benchmark::State& state) {
    TempFolder data;
    BootedGame game(data.Path(), /*draw=*/true, int(state.range(0)), int(state.range(1)));
    if (!ReachMainMenu(state, game)) return;
    MainMenuPlay play(game);
    if (!play.ok()) return state.SkipWithError("no reward layer or coin display in the scene");

    // One whole cycle first, to show the scene being measured is the one described: from
    // the second grant on, icons stay in the air and the coin display counts.
    int fewest = 1 << 30, most = 0;
    long counting = 0, sampled = 0;
    for (long i = 0; i < 3 * kIconGrantEvery; ++i) {
        play.Frame();
        if (i < kIconGrantEvery) continue;
        const int flying = play.IconsInAir();
        fewest = std::min(fewest, flying);
        most = std::max(most, flying);
        counting += play.Counting();
        ++sampled;
    }

    LogTally tally(game.scene());
    const engine::NullRenderer::Stats* drawn = game.DrawStats();
    if (!drawn) return state.SkipWithError("the host does not draw on the null renderer");
    const engine::NullRenderer::Stats before = *drawn;
    // The budget is per frame, so the slowest one (a store flush, an analytics write) counts
    // as much as the mean.
    std::chrono::steady_clock::duration worst{};
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        play.Frame();
        worst = std::max(worst, std::chrono::steady_clock::now() - started);
    }
    state.counters["worst_frame_ms"] = BootedGame::Milliseconds(worst);
    const double frames = double(drawn->frames - before.frames);
    if (frames != double(state.iterations())) return state.SkipWithError("not every frame was drawn");
    state.counters["draw_calls"] = double(drawn->drawCalls - before.drawCalls) / frames;
    state.counters["triangles"] = double(drawn->triangles - before.triangles) / frames;
    state.counters["icons_min"] = fewest;
    state.counters["icons_max"] = most;
    state.counters["counting_share"] = double(counting) / double(sampled);
    tally.Report(state);
}
BENCHMARK(BM_MainMenuFrameCountingWithEightIcons)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMicrosecond);

// The same main menu in a real window (needs a display: xvfb-run -a -s "-screen 0
// 1080x1920x24"), drawn by the window's renderer: with software GL its cost is the pixels
// filled. Frames are not paced; the CPU time is the whole process's (the rasteriser's
// threads too), and its resident memory is reported.
void BM_MainMenuFrameInWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) return state.SkipWithError("no display for a window");
    TempFolder data;
    BootedGame game(data.Path(), /*draw=*/true, int(state.range(0)), int(state.range(1)), false,
                    /*window=*/true);
    if (!ReachMainMenu(state, game)) return;
    MainMenuPlay play(game);
    if (!play.ok()) return state.SkipWithError("no reward layer or coin display in the scene");
    LogTally tally(game.scene());
    for (auto _ : state) play.Frame();
    state.counters["resident_mb"] = StatusMegabytes();
    tally.Report(state);
}
BENCHMARK(BM_MainMenuFrameInWindow)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->MeasureProcessCPUTime()  // software GL fills pixels on threads of its own
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3);

void BM_MainMenuIdleHeadlessFrame(benchmark::State& state) {
    TempFolder data;
    BootedGame game(data.Path(), /*draw=*/false);
    if (!game.ok()) return state.SkipWithError(game.error.c_str());
    engine::Log::SetOutputEnabled(false);
    game.Seconds(4);  // past the opening fade and the save guard
    if (GameManager::state() != GameState::MainMenu) return state.SkipWithError("not on the main menu");
    for (auto _ : state) game.Frame();
}
BENCHMARK(BM_MainMenuIdleHeadlessFrame)->Unit(benchmark::kMicrosecond);

// From nothing (no host, no services) to the first drawn frame of the main menu, warm:
// one boot runs untimed first, so files are in the page cache and the process is loaded.
// The boot's data folder is new (a first start) or one a previous run left (a return).
void StartUp(benchmark::State& state, bool returning) {
    engine::Log::SetOutputEnabled(false);
    std::optional<TempFolder> kept;
    if (returning) {
        kept.emplace();
        BootedGame first(kept->Path());
        first.Seconds(4);  // past the save guard, so quitting writes the blob
    }
    {
        TempFolder warm;
        BootedGame game(warm.Path(), true);
    }
    std::optional<TempFolder> fresh;
    BootedGame::BootTimes sum;
    for (auto _ : state) {
        state.PauseTiming();
        if (!returning) {
            fresh.reset();
            fresh.emplace();
        }
        const std::filesystem::path folder = returning ? kept->Path() : fresh->Path();
        state.ResumeTiming();
        {
            BootedGame game(folder, /*draw=*/true);
            if (!game.ok()) return state.SkipWithError(game.error.c_str());
            state.PauseTiming();  // quitting (save, flush, teardown) is not start-up
            if (GameManager::state() != GameState::MainMenu)
                return state.SkipWithError("not on the main menu");
            engine::Log::SetOutputEnabled(false);
            sum.host += game.boot.host;
            sum.program += game.boot.program;
            sum.firstFrames += game.boot.firstFrames;
        }
        state.ResumeTiming();
    }
    const double runs = double(state.iterations());
    state.counters["host_ms"] = sum.host / runs;
    state.counters["program_ms"] = sum.program / runs;
    state.counters["first_frames_ms"] = sum.firstFrames / runs;
}
void BM_StartUpToMainMenuNewPlayer(benchmark::State& state) {
    StartUp(state, false);
}
void BM_StartUpToMainMenuReturningPlayer(benchmark::State& state) {
    StartUp(state, true);
}
BENCHMARK(BM_StartUpToMainMenuNewPlayer)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartUpToMainMenuReturningPlayer)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
