// The progress code of a mature save: the export (both stores read out and sealed into one
// code) and the import (the code checked and opened, both stores replaced on disk, one
// transaction each). The save holds a blob of 500 pairs, an inventory of 200 items and a
// waiting list of 40 as the forge writes them, and 300 further secure values (item levels,
// timers, places).
#include <benchmark/benchmark.h>

#include "online/Data.h"
#include "online/StringCompressor.h"
#include "online/transfer/ProgressCode.h"
#include "online/transfer/ProgressStores.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "support/TempFolder.h"

namespace {

std::string Items(int count) {
    std::string json = "[";
    for (int i = 0; i < count; ++i) {
        if (i) json += ",";
        json += R"({"id":)" + std::to_string(1000 + i) + R"(,"category":)" + std::to_string(i % 80) +
                R"(,"type":)" + std::to_string(i % 8) + R"(,"stage":)" + std::to_string(i % 10) + R"(,"lvl":)" +
                std::to_string(1 + i % 40) + R"(,"isDamage":)" + (i % 2 ? "true" : "false") +
                R"(,"abilities":[{"ability":)" + std::to_string(i % 14) + R"(,"value":)" +
                std::to_string(5 + i % 30) + R"(.5},{"ability":)" + std::to_string((i + 5) % 14) +
                R"(,"value":12.25}]})";
    }
    return json + "]";
}

struct MatureSave {
    MatureSave() : folder(*engine::DataFolder::Open(dir.Path())) {
        engine::Log::SetOutputEnabled(false);
        std::vector<Data::StringClass> pairs;
        for (int i = 0; i < 500; ++i)
            pairs.push_back({"record_" + std::to_string(i) + "_Value", std::to_string(i * 37) + ".25"});
        Data::DataServer server;
        server.saveData = StringCompressor::CompressString(Data::PairListJson(pairs));
        values.plain = {{"Data", Data::DataServerJson(server)}, {"Sound", 1}};
        values.secure = {{"Inventory", Items(200)}, {"InventoryCash", Items(40)}};
        for (int i = 0; i < 300; ++i) values.secure.emplace_back("LastLvl_" + std::to_string(i), i % 40);
        std::sort(values.secure.begin(), values.secure.end());
        key.fill(3);
        plain = engine::PlainStore::Open(folder);
        secure = engine::SecureStore::Open(folder, key);
        ProgressStores::Replace(*plain, *secure, values);
    }
    TempFolder dir;
    engine::DataFolder folder;
    engine::StoreKey key{};
    ProgressValues values;
    std::unique_ptr<engine::PlainStore> plain;
    std::unique_ptr<engine::SecureStore> secure;
};

void BM_ExportMatureSave(benchmark::State& state) {
    MatureSave save;
    size_t size = 0;
    for (auto _ : state) {
        const std::string code = ProgressCode::Encode(ProgressStores::Collect(*save.plain, *save.secure));
        size = code.size();
        benchmark::DoNotOptimize(code.data());
    }
    state.counters["code_bytes"] = double(size);
}
BENCHMARK(BM_ExportMatureSave)->Unit(benchmark::kMillisecond);

void BM_OpenMatureCode(benchmark::State& state) {
    MatureSave save;
    const std::string code = ProgressCode::Encode(save.values);
    for (auto _ : state) benchmark::DoNotOptimize(ProgressCode::Decode(code).values->secure.size());
}
BENCHMARK(BM_OpenMatureCode)->Unit(benchmark::kMillisecond);

// Includes the two synced transactions that replace the stores on disk.
void BM_ImportMatureSave(benchmark::State& state) {
    MatureSave save;
    const std::string code = ProgressCode::Encode(save.values);
    for (auto _ : state) {
        const ProgressCode::Result opened = ProgressCode::Decode(code);
        if (!ProgressStores::Replace(*save.plain, *save.secure, *opened.values)) state.SkipWithError("replace failed");
    }
}
BENCHMARK(BM_ImportMatureSave)->Unit(benchmark::kMillisecond);

}  // namespace
