// What saving costs over an hour of headless play: a player who strikes the anvil, sells,
// equips, pays forge steps, levels the forge and wins levels while the battle runs. Each of
// those is a moment that asks for a save point, and a save point runs every second of real
// time with changes: so what a crash may cost is bounded in real time, and a headless run,
// thousands of times faster than real time, saves a few times a second of its own clock,
// not at every moment of the game's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <numeric>
#include <random>

#include "BootedGame.h"
#include "battle/campaign/LevelManager.h"
#include "forge/craft/SystemCraft.h"
#include "platform/core/Scene.h"

namespace {

using Kind = Korvel::SpecialData::NameCurrency;

void BM_SavingOverAnHourOfHeadlessPlay(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TempFolder data;
        BootedGame game(data.Path());
        if (!game.ok()) return state.SkipWithError(game.error.c_str());
        engine::Log::SetOutputEnabled(false);
        engine::Scene& scene = game.scene();
        SystemCraft* forge = scene.FindObjectOfType<SystemCraft>(true);
        LevelManager* campaign = scene.FindObjectOfType<LevelManager>(true);
        if (!forge || !campaign) return state.SkipWithError("no forge or campaign in the scene");
        game.Seconds(4);
        BootedGame::Currencies().AddCurrency("Potk", 2000, "", "");
        BootedGame::Currencies().AddCurrency("Coin", 100000, "", "");
        const SavePipeline::Counts before = SavePipeline::Of(scene).counts();
        std::mt19937 random(11);
        long frames = 0;
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        while (scene.time().time < 3604) {
            const int roll = static_cast<int>(random() % 200);
            if (roll < 4 && !forge->crafting())
                forge->Craft();
            else if (roll < 6 && !forge->cashInventory.empty())
                forge->Sell(0);
            else if (roll < 7 && !forge->cashInventory.empty())
                forge->Equip();
            else if (roll < 9)
                forge->Upgrade();
            else if (roll < 10)
                forge->LvlUp();
            else if (roll < 11)
                campaign->Win();
            game.Frame();
            ++frames;
        }
        const double run = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        const SavePipeline::Counts& after = SavePipeline::Of(scene).counts();
        const double saving = after.seconds - before.seconds;
        const int points = after.savePoints - before.savePoints;
        state.counters["frames"] = double(frames);
        state.counters["run_s"] = run;
        state.counters["save_points"] = double(points);
        state.counters["moments"] = double(std::accumulate(after.moments.begin(), after.moments.end(), 0) -
                                           std::accumulate(before.moments.begin(), before.moments.end(), 0));
        state.counters["blob_saves"] = double(after.blobSaves - before.blobSaves);
        state.counters["saving_ms_per_game_hour"] = saving * 1000;
        state.counters["saving_us_per_frame"] = saving * 1e6 / double(frames);
        state.counters["ms_per_save_point"] = points ? saving * 1000 / points : 0;
        state.counters["saving_share_pct"] = 100 * saving / run;
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SavingOverAnHourOfHeadlessPlay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
