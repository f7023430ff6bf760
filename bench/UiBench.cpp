// Laying out and drawing a screen of 60 Persian labels on the headless renderer: the first
// frame (shaping, rasterising, atlas uploads) and the cached frames after it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/render/NullRenderer.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "presentation/GameFonts.h"

namespace {

struct LabelScreen {
    engine::Scene scene;
    std::unique_ptr<engine::TextEngine> text = engine::TextEngine::Create();
    engine::NullRenderer renderer;
    engine::UiSystem ui;

    LabelScreen() {
        const auto font =
            text->LoadFont(GameFonts::File(VazirmatnPackage(), FontWeight::Regular));
        scene.SetService<engine::TextEngine>(text.get());
        auto& root = scene.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>();
        auto& list = root.CreateChild("List");
        engine::RectTransform::Of(list).Stretch();
        list.AddComponent<engine::VerticalLayoutGroup>().childControlWidth = true;
        static const char* words[] = {"شمشیر آتشین", "سپر یخی", "کلاه‌خود جنگجو",
                                      "چکمه‌های باد", "تبر سنگین"};
        for (int i = 0; i < 60; ++i) {
            auto& row = list.CreateChild("Row" + std::to_string(i));
            engine::RectTransform::Of(row).SetSizeDelta({1080, 32});
            row.AddComponent<engine::UiImage>().color = {0.2f, 0.2f, 0.3f, 1};
            auto& label = row.CreateChild("Label");
            engine::RectTransform::Of(label).Stretch();
            auto& t = label.AddComponent<engine::Text>();
            t.font = font;
            t.fontSize = 28;
            t.SetText(std::string(words[i % 5]) + " سطح " + std::to_string(i + 1) + " - <color=#FFD34D>" +
                      std::to_string((i + 1) * 125) + "</color> سکه");
        }
    }
    void Frame() {
        renderer.BeginFrame(engine::Color::Black());
        ui.Draw(scene, renderer);
        renderer.EndFrame();
    }
};

void BM_SixtyLabelsFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<LabelScreen>();
        state.ResumeTiming();
        screen->Frame();
        state.PauseTiming();
        screen.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SixtyLabelsFirstFrame)->Unit(benchmark::kMillisecond);

void BM_SixtyLabelsCachedFrame(benchmark::State& state) {
    LabelScreen screen;
    screen.Frame();
    for (auto _ : state) screen.Frame();
    state.counters["drawCalls/frame"] = benchmark::Counter(double(screen.renderer.stats().drawCalls) /
                                                           double(screen.renderer.stats().frames));
}
BENCHMARK(BM_SixtyLabelsCachedFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
