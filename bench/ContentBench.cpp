// Reading and checking the authored content that the game reads at every start: the
// currencies, the equipment catalogue, the campaign with every stage, the backdrops.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SourceAssets.h"
#include "battle/campaign/CampaignData.h"
#include "battle/look/BattleBackdrop.h"
#include "economy/currency/CurrencyData.h"
#include "forge/catalogue/EquipmentCatalogue.h"

namespace {

std::filesystem::path Data() {
    return SourceAssets() / "data";
}

void BM_ReadAllContent(benchmark::State& state) {
    size_t soldiers = 0;
    for (auto _ : state) {
        engine::ContentReader reader(Data());
        const auto currencies = Korvel::system::Currency::CurrencyData::Load(reader);
        const auto catalogue = EquipmentCatalogue::Load(reader);
        const auto campaign = CampaignData::Load(reader, catalogue.get());
        const auto backdrops = BattleBackdrop::Load(reader);
        if (!reader.ok() || !currencies || !campaign || !backdrops) {
            state.SkipWithError(reader.Report().c_str());
            return;
        }
        soldiers = 0;
        for (const StageEnemyData& stage : campaign->stages)
            for (const auto& level : stage.levels)
                for (const auto& wave : level.waves) soldiers += wave.soldiers.size();
        benchmark::DoNotOptimize(soldiers);
    }
    state.counters["soldiers"] = static_cast<double>(soldiers);
}
BENCHMARK(BM_ReadAllContent)->Unit(benchmark::kMillisecond);

// The same files parsed and nothing checked: what the checks cost on top is the difference.
void BM_ParseAllContentOnly(benchmark::State& state) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Data()))
        if (entry.path().extension() == ".json")
            names.push_back(entry.path().lexically_relative(Data()).replace_extension().string());
    for (auto _ : state) {
        engine::ContentReader reader(Data());
        for (const std::string& name : names) benchmark::DoNotOptimize(reader.Load(name));
    }
    state.counters["files"] = static_cast<double>(names.size());
}
BENCHMARK(BM_ParseAllContentOnly)->Unit(benchmark::kMillisecond);

}  // namespace
