// Flush of 200 changed keys in each preference store: the cost of one save point.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "support/TempFolder.h"

namespace {

constexpr int ChangedKeys = 200;

std::vector<std::string> KeyNames() {
    std::vector<std::string> names;
    for (int i = 0; i < ChangedKeys; ++i) names.push_back("LevelItem_" + std::to_string(i));
    return names;
}

// Each iteration changes all 200 keys (half ints, half short texts), then flushes once.
template <typename Store>
void FlushChangedKeys(benchmark::State& state, Store& store) {
    const auto names = KeyNames();
    int generation = 0;
    for (auto _ : state) {
        ++generation;
        for (int i = 0; i < ChangedKeys; i += 2) {
            store.SetInt(names[i], generation);
            store.SetString(names[i + 1], "{\"lvl\":" + std::to_string(generation) + "}");
        }
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
    state.SetItemsProcessed(state.iterations() * ChangedKeys);
}

void BM_PlainStoreFlush200(benchmark::State& state) {
    TempFolder temp;
    auto store = engine::PlainStore::Open(*engine::DataFolder::Open(temp.Path()));
    FlushChangedKeys(state, *store);
}
BENCHMARK(BM_PlainStoreFlush200)->Unit(benchmark::kMillisecond);

void BM_SecureStoreFlush200(benchmark::State& state) {
    TempFolder temp;
    auto store = engine::SecureStore::Open(*engine::DataFolder::Open(temp.Path()), engine::StoreKey{1, 2, 3});
    FlushChangedKeys(state, *store);
}
BENCHMARK(BM_SecureStoreFlush200)->Unit(benchmark::kMillisecond);

// Opening a store of 1,000 rows: part of every start-up.
void BM_SecureStoreOpen1000(benchmark::State& state) {
    TempFolder temp;
    const auto folder = *engine::DataFolder::Open(temp.Path());
    {
        auto store = engine::SecureStore::Open(folder, engine::StoreKey{});
        for (int i = 0; i < 1000; ++i) store->SetInt("key" + std::to_string(i), i);
        store->Flush();
    }
    for (auto _ : state) {
        auto store = engine::SecureStore::Open(folder, engine::StoreKey{});
        benchmark::DoNotOptimize(store->GetInt("key500"));
    }
}
BENCHMARK(BM_SecureStoreOpen1000)->Unit(benchmark::kMillisecond);

}  // namespace

// Our own main: test_support, linked into every bench, carries the tests' main().
BENCHMARK_MAIN();
