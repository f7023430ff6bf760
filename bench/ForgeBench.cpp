// The forge's hot paths: one craft of ten items end to end (the hammers paid, ten items
// drawn and queued, the first offered), and the save and load of an inventory of 200 items
// (written, checked by reading it back, stored; read and rebuilt from the catalogue).
#include <benchmark/benchmark.h>

#include <filesystem>

#include "SourceAssets.h"
#include "economy/currency/CurrencyTestSupport.h"
#include "economy/timer/TimerFunc.h"
#include "forge/catalogue/EquipmentCatalogue.h"
#include "forge/catalogue/ProbilityData.h"
#include "forge/craft/AutoCraft.h"
#include "forge/craft/SystemCraft.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SecureStore.h"
#include "support/TempFolder.h"

namespace {

using Kind = Korvel::SpecialData::NameCurrency;

std::filesystem::path Data() {
    return SourceAssets() / "data";
}

// A scene with the currencies, a secure store and the forge on the shipped catalogue.
struct ForgeWorld {
    ForgeWorld() : folder(engine::DataFolder::Open(dir.Path())) {
        engine::Log::SetOutputEnabled(false);  // every item logs its JSON
        engine::StoreKey key{};
        key.fill(5);
        secure = engine::SecureStore::Open(*folder, key);
        engine::ContentReader reader(Data());
        catalogue = EquipmentCatalogue::Load(reader);
        catalogue->AttachStore(secure.get());
        world.scene.SetService<engine::SecureStore>(secure.get());
        world.MakeManager();
        auto scope = world.scene.Construct();
        auto& timer = world.scene.CreateObject("ForgeUpgradeTimer").AddComponent<Korvel::Tool::Timer::TimerFunc>();
        engine::GameObject& object = world.scene.CreateObject("SystemCraft");
        autoCraft = &object.AddComponent<AutoCraft>();
        autoCraft->lvlNeedsCountMake.resize(10, {1, 1});
        forge = &object.AddComponent<SystemCraft>();
        forge->catalogue = catalogue.get();
        forge->timerFunc = &timer;
        forge->autoCraft = autoCraft;
    }
    void Start() {
        world.scene.Step(0);
        forge->indexProb = 8;  // a mid-game forge: several eras, items with abilities
    }
    BigDouble Hammers() { return Korvel::system::Currency::CurrencyManager::Instance()->CountCurrency(int(Kind::Potk)); }

    TempFolder dir;
    std::optional<engine::DataFolder> folder;
    std::unique_ptr<engine::SecureStore> secure;
    std::unique_ptr<EquipmentCatalogue> catalogue;
    CurrencyScene world;
    AutoCraft* autoCraft = nullptr;
    SystemCraft* forge = nullptr;
};

void BM_CraftOfTenItems(benchmark::State& state) {
    ForgeWorld w;
    w.Start();
    w.autoCraft->countMakeItem = 10;
    int offers = 0;
    w.forge->ui.ShowCashInventory.Add([&] { w.forge->ShowRepititiveITem(); });
    w.forge->ui.ShowRepititveItem.Add([&](const ItemCategoryData::Item*, const ItemCategoryData::Item&) { ++offers; });
    auto* currencies = Korvel::system::Currency::CurrencyManager::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        w.forge->cashInventory.clear();
        if (w.Hammers() < BigDouble(10)) currencies->AddCurrency(int(Kind::Potk), BigDouble(1e6), "", "");
        state.ResumeTiming();
        w.forge->Craft();
        // The strike's wait is game time, not work: finish it at once.
        w.forge->Settle();
        benchmark::DoNotOptimize(w.forge->cashInventory.size());
    }
    if (w.forge->cashInventory.size() != 10 || offers == 0) state.SkipWithError("the craft did not make ten items");
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_CraftOfTenItems);

// 200 forged items waiting, as a long auto-craft session can leave them.
void FillInventory(ForgeWorld& w) {
    ProbilityData& level = *w.forge->nowProb();
    w.forge->cashInventory.clear();
    while (w.forge->cashInventory.size() < 200)
        if (auto item = level.GetItem(w.world.scene.random())) w.forge->cashInventory.push_back(std::move(*item));
}

void BM_SaveInventoryOf200(benchmark::State& state) {
    ForgeWorld w;
    w.Start();
    FillInventory(w);
    for (auto _ : state) {
        // One item changed each time, so the list is written and checked every save.
        w.forge->cashInventory[0].newItem = !w.forge->cashInventory[0].newItem;
        w.forge->Save();
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_SaveInventoryOf200)->Unit(benchmark::kMicrosecond);

void BM_LoadInventoryOf200(benchmark::State& state) {
    ForgeWorld w;
    w.Start();
    FillInventory(w);
    w.forge->Save();
    for (auto _ : state) {
        w.forge->Load();
        benchmark::DoNotOptimize(w.forge->cashInventory.data());
    }
    if (w.forge->cashInventory.size() != 200) state.SkipWithError("the inventory did not load");
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_LoadInventoryOf200)->Unit(benchmark::kMicrosecond);

}  // namespace
