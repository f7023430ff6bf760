// Laying out and drawing a screen of 60 Persian labels with the headless renderer: the
// first frame (shaping, rasterising, uploading) and the frames after it (cached layouts).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/NullRenderer.h"
#include "platform/text/TextEngine.h"
#include "presentation/GameFonts.h"

namespace {

using engine::TextRequest;

// build/npm/node_modules under the source tree: from FORGE_SOURCE_DIR, or found upwards
// from the program's own folder.
std::filesystem::path NpmModules() {
    if (const char* source = std::getenv("FORGE_SOURCE_DIR"))
        return std::filesystem::path(source) / "build/npm/node_modules";
    std::error_code error;
    for (auto dir = std::filesystem::canonical("/proc/self/exe", error).parent_path(); !dir.empty();
         dir = dir.parent_path()) {
        if (std::filesystem::exists(dir / "build/npm/node_modules/vazirmatn"))
            return dir / "build/npm/node_modules";
        if (dir == dir.parent_path()) break;
    }
    return "build/npm/node_modules";
}

// What a menu screen shows: page names, prices with digits, a wrapped description, a
// coloured gain, titles with the outlined style.
std::vector<TextRequest> Screen(const GameFonts& fonts) {
    const char* words[] = {"آهنگری",       "نبرد", "کارت‌ها", "فروشگاه", "ارتقا", "تنظیمات",
                           "جایزه روزانه", "سکه",  "الماس",           "انرژی",   "سطح",   "قدرت قهرمان"};
    std::vector<TextRequest> labels;
    for (int i = 0; i < 60; ++i) {
        TextRequest r;
        r.font = (i % 3 == 0) ? fonts.bold : fonts.regularPersianDigits;
        r.pixelSize = 28 + 4 * (i % 5);
        r.box = {300, 0};
        switch (i % 4) {
            case 0:
                r.text = std::string(words[i % 12]);
                break;
            case 1:
                r.text = std::string(words[i % 12]) + " " + std::to_string(1250 * (i + 1));
                break;
            case 2:
                r.text = std::to_string(i) + "<color=green> + " + std::to_string(i * 3) + "</color> " +
                         words[(i + 5) % 12];
                break;
            default:
                r.text =
                    "آهنگر پیر هر روز در کارگاه کوچکش شمشیرهای تازه "
                    "می‌سازد " +
                    std::to_string(i);
                r.box = {420, 0};
                r.pixelSize = 24;
        }
        if (i % 5 == 0) r.style = engine::TextStyle::BlackOutlineShadow(r.pixelSize);
        r.hAlign = static_cast<engine::HAlign>(i % 3);
        labels.push_back(std::move(r));
    }
    return labels;
}

engine::Vec2 Place(size_t i) {
    return {20.f + float(i % 2) * 520, 20.f + float(i / 2) * 62};
}

void DrawScreen(engine::TextEngine& text, engine::IRenderer& renderer,
                const std::vector<TextRequest>& labels) {
    renderer.BeginFrame(engine::Color::Black());
    for (size_t i = 0; i < labels.size(); ++i) text.Draw(renderer, labels[i], Place(i));
    renderer.EndFrame();
}

// Everything from nothing: new engine (fonts registered, paused), then one frame.
void BM_FirstFrameOf60Labels(benchmark::State& state) {
    const auto modules = NpmModules();
    for (auto _ : state) {
        state.PauseTiming();
        engine::NullRenderer renderer;
        auto text = engine::TextEngine::Create();
        const auto fonts = GameFonts::Load(*text, modules);
        if (!fonts.Complete()) {
            state.SkipWithError("Vazirmatn not found: run scripts/setup.sh");
            break;
        }
        const auto labels = Screen(fonts);
        state.ResumeTiming();
        DrawScreen(*text, renderer, labels);
    }
}
BENCHMARK(BM_FirstFrameOf60Labels)->Unit(benchmark::kMillisecond);

// New texts with glyphs already rasterised: shaping, bidi, breaking and quads only.
void BM_RelayoutOf60Labels(benchmark::State& state) {
    engine::NullRenderer renderer;
    auto text = engine::TextEngine::Create();
    const auto labels = Screen(GameFonts::Load(*text, NpmModules()));
    DrawScreen(*text, renderer, labels);
    for (auto _ : state) {
        text->ClearLayoutCache();
        DrawScreen(*text, renderer, labels);
    }
}
BENCHMARK(BM_RelayoutOf60Labels)->Unit(benchmark::kMicrosecond);

// The steady state: every label drawn by request from the cache.
void BM_CachedFrameOf60Labels(benchmark::State& state) {
    engine::NullRenderer renderer;
    auto text = engine::TextEngine::Create();
    const auto fonts = GameFonts::Load(*text, NpmModules());
    if (!fonts.Complete()) {
        state.SkipWithError("Vazirmatn not found: run scripts/setup.sh");
        return;
    }
    const auto labels = Screen(fonts);
    DrawScreen(*text, renderer, labels);
    const size_t built = text->LayoutsBuilt();
    for (auto _ : state) DrawScreen(*text, renderer, labels);
    if (text->LayoutsBuilt() != built) state.SkipWithError("cached frames laid text out again");
    state.counters["drawCalls/frame"] = double(renderer.stats().drawCalls) / double(renderer.stats().frames);
}
BENCHMARK(BM_CachedFrameOf60Labels)->Unit(benchmark::kMicrosecond);

// A widget that keeps its mesh: drawing alone.
void BM_HeldMeshesOf60Labels(benchmark::State& state) {
    engine::NullRenderer renderer;
    auto text = engine::TextEngine::Create();
    const auto labels = Screen(GameFonts::Load(*text, NpmModules()));
    std::vector<std::shared_ptr<const engine::TextMesh>> meshes;
    for (const auto& label : labels) meshes.push_back(text->Layout(label));
    for (auto _ : state) {
        renderer.BeginFrame(engine::Color::Black());
        for (size_t i = 0; i < meshes.size(); ++i) text->Draw(renderer, *meshes[i], Place(i));
        renderer.EndFrame();
    }
}
BENCHMARK(BM_HeldMeshesOf60Labels)->Unit(benchmark::kMicrosecond);

}  // namespace
