// The real game scene on the main menu with the forge screen: one whole frame (UI routing,
// step, drawing on the null renderer) while the anvil strikes without pause (its clip, the
// sparks and the flash), the power figure rises and the slot tiles pop.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "BootedGame.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "forge/ui/SystemCraftUi.h"
#include "frame/GameManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Scene.h"

namespace {

constexpr long kStrikeEvery = 90;  // frames: the 1.5 s strike, at once again

void BM_MainMenuFrameWithTheAnvilStriking(benchmark::State& state) {
    TempFolder data;
    BootedGame game(data.Path(), /*draw=*/true, int(state.range(0)), int(state.range(1)));
    if (!game.ok()) return state.SkipWithError(game.error.c_str());
    engine::Log::SetOutputEnabled(false);
    game.Seconds(4);  // past the opening fade and the save guard
    auto* screen = game.scene().FindObjectOfType<SystemCraftUi>();
    if (!screen || !screen->crafting_ani) return state.SkipWithError("no forge screen in the scene");
    if (GameManager::state() != GameState::MainMenu) return state.SkipWithError("not on the main menu");

    long frame = 0;
    double power = 1000;
    auto play = [&] {
        if (frame % kStrikeEvery == 0) {
            screen->crafting_ani->SetTrigger("Craft");
            screen->ShowChangePower(BigDouble(power * 1.1), BigDouble(power));
            power *= 1.1;
        }
        ++frame;
        game.Frame();
    };
    for (long i = 0; i < 2 * kStrikeEvery; ++i) play();
    if (screen->crafting_ani->stateName() != "Strike" && screen->crafting_ani->stateName() != "Idle")
        return state.SkipWithError("the anvil does not run its clips");

    LogTally tally(game.scene());
    const engine::NullRenderer::Stats* drawn = game.DrawStats();
    if (!drawn) return state.SkipWithError("the host does not draw on the null renderer");
    const engine::NullRenderer::Stats before = *drawn;
    std::chrono::steady_clock::duration worst{};
    long striking = 0;
    for (auto _ : state) {
        const auto started = std::chrono::steady_clock::now();
        play();
        worst = std::max(worst, std::chrono::steady_clock::now() - started);
        striking += screen->crafting_ani->stateName() == "Strike";
    }
    state.counters["worst_frame_ms"] = BootedGame::Milliseconds(worst);
    const double frames = double(drawn->frames - before.frames);
    if (frames != double(state.iterations())) return state.SkipWithError("not every frame was drawn");
    state.counters["draw_calls"] = double(drawn->drawCalls - before.drawCalls) / frames;
    state.counters["triangles"] = double(drawn->triangles - before.triangles) / frames;
    state.counters["striking_share"] = double(striking) / frames;
    tally.Report(state);
}
BENCHMARK(BM_MainMenuFrameWithTheAnvilStriking)
    ->ArgNames({"w", "h"})
    ->Args({540, 960})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
