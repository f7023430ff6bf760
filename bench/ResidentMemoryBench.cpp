// Resident memory of the whole game over 10 minutes of headless game time, played: reward
// grants with flying icons, page changes through the footer (each return to the main menu
// writes the blob) and a pause with its save and flush every minute. The counters are the
// process's VmRSS after boot and after each minute; "flat" means the last nine minutes add
// (next to) nothing. Once without drawing (the --headless run) and once drawing every frame
// on the null renderer (the layout and text work a window would add). "times_real_time"
// is the headless speed of these ten minutes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "BootedGame.h"
#include "platform/app/UiPointer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

using Korvel::SpecialData::NameCurrency;
namespace Currency = Korvel::system::Currency;

constexpr int kMinutes = 10;
constexpr long kFramesPerSecond = 60;

void PlayOneSecond(BootedGame& game, long second, long& failedTaps) {
    if (second % 10 == 0)
        BootedGame::Currencies().AddCurrency(Currency::CurrencyNeeded(NameCurrency::Coin, 800.0),
                                             engine::Vec3{540, 1100, 0}, "Reward", "Chest", 8);
    if (second % 30 == 15) {
        // Each tap lets frames pass, which count toward the second.
        for (const char* page : {"Canvas/MainMenu/Footer/Card", "Canvas/MainMenu/Footer/MainMenu"})
            if (!engine::UiPointer::Tap(*game.host, game.scene(), page)) ++failedTaps;
        game.Frames(kFramesPerSecond - 6);
        return;
    }
    if (second % 60 == 59) {
        game.scene().SendApplicationPause(true);
        game.scene().SendApplicationPause(false);
    }
    game.Frames(kFramesPerSecond);
}

// Objects alive in the scene, inactive ones included: a pool or a screen that leaks shows
// here long before it shows in the resident memory.
long ObjectCount(const engine::GameObject& object) {
    long count = 1;
    for (const auto& child : object.children()) count += ObjectCount(*child);
    return count;
}
long ObjectCount(const engine::Scene& scene) {
    long count = 0;
    for (const auto& root : scene.roots()) count += ObjectCount(*root);
    return count;
}

void BM_ResidentMemoryOverTenMinutes(benchmark::State& state) {
    const bool draw = state.range(0) != 0;
    for (auto _ : state) {
        TempFolder data;
        BootedGame game(data.Path(), draw);
        if (!game.ok()) return state.SkipWithError(game.error.c_str());
        engine::Log::SetOutputEnabled(false);
        LogTally tally(game.scene());
        long failedTaps = 0;
        state.counters["rss_boot_MB"] = StatusMegabytes();
        long objectsAfterMinute1 = 0;
        const auto started = std::chrono::steady_clock::now();
        for (int minute = 1; minute <= kMinutes; ++minute) {
            for (long s = 0; s < 60; ++s) PlayOneSecond(game, (minute - 1) * 60 + s, failedTaps);
            state.counters["rss_min" + std::string(minute < 10 ? "0" : "") + std::to_string(minute) + "_MB"] =
                StatusMegabytes();
            if (minute == 1) objectsAfterMinute1 = ObjectCount(game.scene());
        }
        // The peak covers the whole process so far: the boot's decoding and synthesis too.
        state.counters["rss_peak_process_MB"] = StatusMegabytes("VmHWM");
        state.counters["growth_min1_to_min10_MB"] =
            state.counters["rss_min10_MB"].value - state.counters["rss_min01_MB"].value;
        state.counters["objects_min01"] = double(objectsAfterMinute1);
        state.counters["objects_min10"] = double(ObjectCount(game.scene()));
        state.counters["game_seconds"] = game.scene().time().time;
        // Game time per real time of the ten minutes: the headless speed of the menu alone.
        state.counters["times_real_time"] =
            game.scene().time().time /
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.counters["failed_taps"] = double(failedTaps);
        tally.Report(state);
    }
}
BENCHMARK(BM_ResidentMemoryOverTenMinutes)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace
