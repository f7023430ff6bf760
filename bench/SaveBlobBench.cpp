// The save blob's two costs: Data.Save (pair list to JSON, gzip, Base64, into the plain
// store's memory) and the start-up load of the same blob, for 500 pairs.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "online/Data.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PlainStore.h"
#include "support/TempFolder.h"

namespace {

struct SaveWorld {
    TempFolder dir;
    std::unique_ptr<engine::PlainStore> store;
    engine::Scene scene;
    Data* data = nullptr;

    explicit SaveWorld(int pairs) {
        engine::Log::SetOutputEnabled(false);
        store = engine::PlainStore::Open(*engine::DataFolder::Open(dir.Path()));
        scene.MakeCurrent();
        scene.SetService<engine::PlainStore>(store.get());
        scene.RegisterSceneBuilder(Data::GameSceneName, [](engine::Scene&) {});
        data = &scene.CreateObject("Data").AddComponent<Data>();
        // Keys and values shaped like the game's: currency texts, counters, timer stamps,
        // and some JSON records of missions and achievements.
        for (int i = 0; i < pairs; ++i) {
            const std::string n = std::to_string(i);
            switch (i % 4) {
                case 0: data->SetString("currencyMantissa_Item" + n, "1.2345678901234" + n); break;
                case 1: data->SetInt("Achivment_Level_" + n, i * 37); break;
                case 2: data->SetString("OldTime" + n, "2024-03-01T12:00:00.1234567+03:30"); break;
                default: data->SetString("DailyMissions" + n, R"([{"id":)" + n + R"(,"count":3,"done":false}])"); break;
            }
        }
    }
};

void BM_DataSave500(benchmark::State& state) {
    SaveWorld world(500);
    for (auto _ : state) world.data->Save();
    state.counters["blob_bytes"] = static_cast<double>(world.store->GetString(Data::StoreKey).size());
}
BENCHMARK(BM_DataSave500)->Unit(benchmark::kMicrosecond);

void BM_DataLoad500(benchmark::State& state) {
    SaveWorld world(500);
    world.data->Save();
    for (auto _ : state) {
        world.data->LoadLocal(false);
        benchmark::DoNotOptimize(world.data->Params.data());
    }
    state.counters["pairs"] = static_cast<double>(world.data->Params.size());
}
BENCHMARK(BM_DataLoad500)->Unit(benchmark::kMicrosecond);

}  // namespace
