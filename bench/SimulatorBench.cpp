// A week of each player model played by the balance simulator: the real game booted
// headless for every visit, stepped frame by frame, quit and started again on the next
// day's clock. One iteration is the whole week; the goal is under two minutes on one core.
#include <benchmark/benchmark.h>

#include "game/Simulator.h"

namespace {

void SimulatedWeek(benchmark::State& state) {
    SimulationOptions options;
    options.model = AllPlayerModels()[size_t(state.range(0))];
    options.days = 7;
    state.SetLabel(PlayerModelName(options.model));
    double played = 0;
    for (auto _ : state) {
        std::string error;
        const std::optional<SimulationResult> result = Simulate(options, error);
        if (!result) {
            state.SkipWithError(error.c_str());
            return;
        }
        played = result->rows.empty() ? 0 : result->rows.back().playedMinutes;
    }
    state.counters["played_minutes"] = played;
}
BENCHMARK(SimulatedWeek)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
