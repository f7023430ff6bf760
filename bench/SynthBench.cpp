// Synthesis of every sound the game ships, as start-up does it (target: under 100 ms).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SourceAssets.h"
#include "platform/audio/RecipeParser.h"
#include "platform/audio/Synth.h"

namespace {

std::vector<std::filesystem::path> Recipes() {
    const std::filesystem::path dir = SourceAssets() / "sounds";
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"sfx", "music"})
        for (const auto& e : std::filesystem::directory_iterator(dir / folder))
            if (e.path().extension() == ".json") files.push_back(e.path());
    return files;
}

// Read, parse and render every recipe file, spread over the cores: what start-up waits for.
void BM_RenderAllRecipeFiles(benchmark::State& state) {
    const auto files = Recipes();
    const engine::Synth synth;
    size_t bytes = 0;
    for (auto _ : state) {
        const auto pcms = synth.RenderFiles(files);
        bytes = 0;
        for (const auto& r : pcms) bytes += r.pcm ? r.pcm->samples.size() * 2 : 0;
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["recipes"] = static_cast<double>(files.size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_RenderAllRecipeFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same work on one thread, parsed recipes only: the synthesizer's own cost.
void BM_RenderAllOnOneThread(benchmark::State& state) {
    std::vector<engine::SoundRecipe> recipes;
    for (const auto& f : Recipes()) {
        std::ifstream in(f);
        std::stringstream text;
        text << in.rdbuf();
        std::string error;
        if (auto r = engine::ParseSoundRecipe(text.str(), error)) recipes.push_back(std::move(*r));
    }
    const engine::Synth synth;
    for (auto _ : state)
        for (const auto& r : recipes) benchmark::DoNotOptimize(synth.Render(r));
}
BENCHMARK(BM_RenderAllOnOneThread)->Unit(benchmark::kMillisecond);

}  // namespace
