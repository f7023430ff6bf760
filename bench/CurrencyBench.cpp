// A frame of the currency bar counting up while eight reward icons fly into it, and the
// short form of amounts that every balance display formats each frame.
#include <benchmark/benchmark.h>

#include "SourceAssets.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "economy/currency/CurrencyData.h"
#include "economy/currency/CurrencyTestSupport.h"
#include "economy/reward/CurrencyShowerController.h"
#include "economy/reward/RewardShower.h"
#include "frame/kit/UiKit.h"
#include "platform/core/Log.h"

namespace {

using namespace Korvel::system::Currency;

void BM_FrameWithCountUpAndEightIcons(benchmark::State& state) {
    // Every grant logs a line; printing them would measure the terminal.
    engine::Log::SetOutputEnabled(false);
    std::string error;
    UiKit kit(UiTheme::Load(SourceAssets() / "style.json", error).value_or(UiTheme{}), nullptr, {});
    engine::ContentReader reader(SourceAssets() / "data");
    CurrencyScene world;
    world.scene.SetService<UiKit>(&kit);
    world.MakeManager(CurrencyData::Load(reader).value_or(TestCurrencies()));
    engine::GameObject& canvas = world.scene.CreateObject("Canvas");
    for (int kind = 0; kind < 3; ++kind)
        CurrencyShowerController::Build(canvas, kit, static_cast<Korvel::SpecialData::NameCurrency>(kind));
    RewardShower::Build(canvas, kit);
    CurrencyManager& manager = *CurrencyManager::Instance();

    int frame = 0;
    for (auto _ : state) {
        // A new grant every 6.5 s of game time keeps eight icons in the air and the bar counting.
        if (frame++ % 325 == 0) {
            manager.AddCurrency(CurrencyName{1}, 1e6, "", "");
            manager.AddCurrency(CurrencyNeeded(Korvel::SpecialData::NameCurrency::Coin, 800.0), engine::Vec3{540, 400, 0},
                                "Bench", "Grant", 8);
        }
        world.scene.Step(0.02f);
    }
}
BENCHMARK(BM_FrameWithCountUpAndEightIcons);

void BM_FormatCashInt(benchmark::State& state) {
    const BigDouble amounts[] = {7.5, 56.78, 123456.0, 2.5e9, BigDouble(1.5, 40)};
    for (auto _ : state)
        for (const BigDouble& a : amounts) benchmark::DoNotOptimize(FormatCashInt(a));
    state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_FormatCashInt);

}  // namespace
