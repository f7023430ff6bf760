// The economy's per-player operations: a collect of every generator (each pending amount
// launched as a flying icon toward its currency's display), the reload of every generator
// with its offline filling.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "economy/currency/CurrencyData.h"
#include "economy/currency/CurrencyTestSupport.h"
#include "economy/energy/EnergyContent.h"
#include "economy/energy/EnergySystem.h"
#include "economy/reward/CurrencyShowerController.h"
#include "economy/reward/RewardShower.h"
#include "frame/kit/UiKit.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SecureStore.h"
#include "support/TempFolder.h"

namespace {

using namespace Korvel::system::Currency;

std::filesystem::path Assets() {
    const char* source = std::getenv("FORGE_SOURCE_DIR");
    return (source ? std::filesystem::path(source)
                   : std::filesystem::path(__FILE__).parent_path().parent_path()) /
           "assets";
}

// The game's generators, repeated to `count` entries (each its own save keys), in a scene
// with the currency bar and the flying-icon layer.
struct Economy {
    // The folder can be opened in the initialiser list because dir is declared before it and
    // already exists. The services and the clock are set on the scene before the manager and the
    // energy system are created in it.
    explicit Economy(int count) : folder(engine::DataFolder::Open(dir.Path())) {
        engine::Log::SetOutputEnabled(false);
        std::string error;
        // A theme that does not load is replaced by a default one, and the kit gets no fonts: the
        // benchmark needs the objects, not their looks.
        kit.emplace(UiTheme::Load(Assets() / "style.json", error).value_or(UiTheme{}), nullptr,
                    UiKit::Fonts{});
        engine::ContentReader reader(Assets() / "data");
        engine::StoreKey key{};
        key.fill(5);
        store = engine::SecureStore::Open(*folder, key);
        world.scene.SetService<UiKit>(&*kit);
        world.scene.SetService<engine::SecureStore>(store.get());
        world.scene.SetClock(&clock);
        world.MakeManager(CurrencyData::Load(reader).value_or(TestCurrencies()));
        engine::GameObject& canvas = world.scene.CreateObject("Canvas");
        for (int kind = 0; kind < 3; ++kind)
            CurrencyShowerController::Build(canvas, *kit,
                                            static_cast<Korvel::SpecialData::NameCurrency>(kind));
        RewardShower::Build(canvas, *kit);
        const auto content = EnergyContent::Load(reader);
        // Stays open to the end of the constructor, so the generators are already in the list when
        // it closes.
        auto scope = world.scene.Construct();
        energy = &world.scene.CreateObject("EnergySystem").AddComponent<EnergySystem>();
        // Cycles through the shipped generators until there are `count`. The index added to the
        // name keeps the repeats apart: with two shipped, i = 3 copies the second and appends 3.
        // If the content does not load, the list stays empty.
        for (int i = 0; content && i < count; ++i) {
            EnergySystem::Currency entry = content->currencies[size_t(i) % content->currencies.size()];
            entry.name += std::to_string(i);
            energy->currencies.push_back(entry);
        }
    }
    void FillAll() {
        for (auto& entry : energy->currencies) entry.currentAmount = entry.maxAmount;
    }

    // The order matters: world is declared after the store, the kit and the clock that its scene
    // points to, so it is destroyed before them. The scene owns the energy system; `energy` only
    // refers to it.
    TempFolder dir;
    std::optional<engine::DataFolder> folder;
    std::unique_ptr<engine::SecureStore> store;
    std::optional<UiKit> kit;
    engine::FakeClock clock;
    CurrencyScene world;
    EnergySystem* energy = nullptr;
};

void BM_CollectEveryGenerator(benchmark::State& state) {
    Economy economy(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        // Filling and landing happen with the timer paused, so only the collect is measured. The
        // 400 steps of 0.02 s give the icons 8 s of game time to land; without them, each collect
        // would add to those still in flight.
        economy.FillAll();
        // The icons of the last collect land: each credits its part.
        for (int i = 0; i < 400; ++i) economy.world.scene.Step(0.02f);
        state.ResumeTiming();
        economy.energy->CliamAll(engine::Vec3{540, 900, 0});
    }
    // Counts generators, not collects, so the rates for 2 and 64 can be compared directly.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CollectEveryGenerator)->Arg(2)->Arg(64);

void BM_ReloadEveryGeneratorAfterANight(benchmark::State& state) {
    Economy economy(static_cast<int>(state.range(0)));
    // Saving must come before the clock moves: the saved state is then 8 * 3600 = 28800 s old,
    // which gives Load an absence to fill in. The fake clock stands still during the loop.
    economy.energy->SaveAll();
    economy.clock.Advance(8 * 3600);
    for (auto _ : state) economy.energy->Load();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReloadEveryGeneratorAfterANight)->Arg(2)->Arg(64);

}  // namespace
