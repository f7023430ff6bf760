// Laying out and drawing a screen of 60 Persian labels on the headless renderer: the first
// frame (shaping, rasterising, atlas uploads) and the cached frames after it. And a scroll
// list of 1,000 labelled cells in a masked view, scrolled a little every frame: with the
// recycling list (only the cells in view exist) and, for comparison, all 1,000 cells in a
// vertical layout group under the mask. And the UI pass of a headless frame over the
// unchanged screen of labels. Without the font (run outside the source tree and
// without FORGE_SOURCE_DIR) the labels would draw nothing and the figures would lie, so the
// benchmarks refuse to run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/text/TextEngine.h"
#include "platform/text/TextFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/RecyclingList.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"
#include "presentation/GameFonts.h"

namespace {

constexpr const char* kNoFontError = "the Vazirmatn font was not found: run scripts/setup.sh, and run from the source tree or set FORGE_SOURCE_DIR";

struct LabelScreen {
    engine::Scene scene;
    std::unique_ptr<engine::TextEngine> text = engine::TextEngine::Create();
    engine::NullRenderer renderer;
    engine::UiSystem ui;
    engine::FontId font = engine::kNoFont;

    LabelScreen() {
        font = text->LoadFont(GameFonts::File(VazirmatnPackage(), FontWeight::Regular));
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
    if (LabelScreen().font == engine::kNoFont) return state.SkipWithError(kNoFontError);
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
    if (screen.font == engine::kNoFont) return state.SkipWithError(kNoFontError);
    screen.Frame();
    for (auto _ : state) screen.Frame();
    state.counters["drawCalls/frame"] = benchmark::Counter(double(screen.renderer.stats().drawCalls) /
                                                           double(screen.renderer.stats().frames));
}
BENCHMARK(BM_SixtyLabelsCachedFrame)->Unit(benchmark::kMicrosecond);

// The UI pass of a headless frame over the same screen when nothing changed: no layout, and
// nothing listed under a pointer that is not pressed.
void BM_SixtyLabelsUnchangedUpdate(benchmark::State& state) {
    LabelScreen screen;
    if (screen.font == engine::kNoFont) return state.SkipWithError(kNoFontError);
    engine::Input input;
    input.SetViewportSize({1080, 1920});
    screen.Frame();
    int64_t placed = 0;
    for (auto _ : state) {
        screen.ui.Update(screen.scene, input);
        placed += screen.ui.lastLayout().placed;
    }
    state.counters["placed/frame"] = double(placed) / double(state.iterations());
}
BENCHMARK(BM_SixtyLabelsUnchangedUpdate)->Unit(benchmark::kMicrosecond);

// A 1080 x 1600 view with 1,000 rows of 120 (an image and a label each).
struct ScrollList {
    engine::Scene scene;
    std::unique_ptr<engine::TextEngine> text = engine::TextEngine::Create();
    engine::NullRenderer renderer;
    engine::UiSystem ui;
    engine::Input input;
    engine::RectTransform* content = nullptr;
    engine::FontId font;

    explicit ScrollList(bool recycling) {
        font = text->LoadFont(GameFonts::File(VazirmatnPackage(), FontWeight::Regular));
        scene.SetService<engine::TextEngine>(text.get());
        input.SetViewportSize({1080, 1920});
        auto& root = scene.CreateObject("Canvas");
        root.AddComponent<engine::Canvas>();
        auto& view = root.CreateChild("View");
        auto& viewRect = engine::RectTransform::Of(view);
        viewRect.SetSizeDelta({1080, 1600});
        view.AddComponent<engine::RectMask>();
        auto& contentObject = view.CreateChild("Content");
        content = &engine::RectTransform::Of(contentObject);
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 0});
        auto& scroll = view.AddComponent<engine::ScrollRect>();
        scroll.content = content;
        if (recycling) {
            auto& list = view.AddComponent<engine::RecyclingList>();
            list.cellSize = {0, 120};
            list.makeCell = [this](engine::GameObject& parent) -> engine::GameObject& { return Cell(parent); };
            list.bindCell = [](engine::GameObject& cell, int item) { Bind(cell, item); };
            list.SetCount(1000);
        } else {
            auto& layout = contentObject.AddComponent<engine::VerticalLayoutGroup>();
            layout.childControlWidth = true;
            content->SetSizeDelta({0, 120000});
            for (int i = 0; i < 1000; ++i) {
                auto& cell = Cell(contentObject);
                engine::RectTransform::Of(cell).SetSizeDelta({1080, 120});
                Bind(cell, i);
            }
        }
    }
    engine::GameObject& Cell(engine::GameObject& parent) {
        auto& cell = parent.CreateChild("Cell");
        cell.AddComponent<engine::UiImage>().color = {0.2f, 0.2f, 0.3f, 1};
        auto& label = cell.CreateChild("Label");
        engine::RectTransform::Of(label).Stretch();
        auto& t = label.AddComponent<engine::Text>();
        t.font = font;
        t.fontSize = 36;
        return cell;
    }
    static void Bind(engine::GameObject& cell, int item) {
        cell.child(0)->GetComponent<engine::Text>()->SetText("شمشیر آتشین سطح " + std::to_string(item + 1));
    }
    // Scrolls 7 units a frame back and forth over the first 60 rows, then lays out and draws.
    void Frame(long frame) {
        const long phase = frame % 2000;
        content->SetAnchoredPosition({0, float(phase < 1000 ? phase : 2000 - phase) * 7.f});
        ui.Update(scene, input);
        scene.Step(1.f / 60);
        renderer.BeginFrame(engine::Color::Black());
        ui.Draw(scene, renderer);
        renderer.EndFrame();
        input.EndFrame();
    }
};

void ScrollListFrames(benchmark::State& state, bool recycling) {
    ScrollList list(recycling);
    if (list.font == engine::kNoFont) return state.SkipWithError(kNoFontError);
    for (long i = 0; i < 100; ++i) list.Frame(i);  // the glyphs of the first rows are cached
    const auto before = list.renderer.stats();
    long frame = 100;
    for (auto _ : state) list.Frame(frame++);
    const auto after = list.renderer.stats();
    const double frames = double(after.frames - before.frames);
    state.counters["drawCalls/frame"] = double(after.drawCalls - before.drawCalls) / frames;
    state.counters["triangles/frame"] = double(after.triangles - before.triangles) / frames;
    state.counters["objects"] = double(list.content->gameObject().childCount());
}
void BM_ScrollListOf1000Recycling(benchmark::State& state) { ScrollListFrames(state, true); }
void BM_ScrollListOf1000AllCells(benchmark::State& state) { ScrollListFrames(state, false); }
BENCHMARK(BM_ScrollListOf1000Recycling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrollListOf1000AllCells)->Unit(benchmark::kMicrosecond);

}  // namespace
