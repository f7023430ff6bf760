// Amount arithmetic as the battle and the economy use it: whole-number sums inside the
// double range, large sums past it, products, and the default text form.
#include <benchmark/benchmark.h>

#include "platform/numeric/BigDouble.h"

namespace {

void BM_AddWhole(benchmark::State& state) {
    BigDouble total(0.0);
    const BigDouble step(1500.0);
    for (auto _ : state) benchmark::DoNotOptimize(total += step);
}
BENCHMARK(BM_AddWhole);

void BM_SubtractHuge(benchmark::State& state) {
    BigDouble health(1.0, 400);
    const BigDouble hit(3.5, 395);
    for (auto _ : state) benchmark::DoNotOptimize(health -= hit);
}
BENCHMARK(BM_SubtractHuge);

void BM_MultiplyFraction(benchmark::State& state) {
    BigDouble value(12.5);
    const BigDouble factor(1.07);
    for (auto _ : state) {
        benchmark::DoNotOptimize(value * factor);
    }
}
BENCHMARK(BM_MultiplyFraction);

void BM_Compare(benchmark::State& state) {
    const BigDouble a(2.5, 40), b(2.5, 41);
    for (auto _ : state) benchmark::DoNotOptimize(a < b);
}
BENCHMARK(BM_Compare);

void BM_ToString(benchmark::State& state) {
    const BigDouble value(123456.0);
    for (auto _ : state) benchmark::DoNotOptimize(value.ToString());
}
BENCHMARK(BM_ToString);

}  // namespace
