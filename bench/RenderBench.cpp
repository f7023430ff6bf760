// Drawing 500 world sprites through RenderSystem: sorting, culling, meshes and batching,
// on the null renderer (CPU work of the engine alone) and on the off-screen SDL software
// renderer at 1080 x 1920 (that work plus rasterising).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr int kSprites = 500;

// 100 characters of five parts each (a sorting group per character, as the battle has),
// parts of 0.4 x 0.4 units (77 pixels at 1080 x 1920) cut from one 512 x 512 atlas, spread
// over the view (size 5: x within ±2.8, y within ±5) and a little beyond it; every tenth
// part flashes.
void BuildBattle(Scene& scene, IRenderer& renderer) {
    GameObject& cameraObject = scene.CreateObject("Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.transform().localPosition = {0, 0, -10};
    cameraObject.AddComponent<Camera>();

    const TextureId atlas = renderer.CreateTexture(512, 512, TextureFormat::RGBA8);
    std::vector<uint8_t> pixels(512 * 512 * 4, 200);
    renderer.UpdateTexture(atlas, {0, 0, 512, 512}, pixels);
    Random random(7);
    int made = 0;
    for (int c = 0; made < kSprites; ++c) {
        GameObject& character = scene.CreateObject("Character");
        const float x = random.Range(-3.5f, 3.5f), y = random.Range(-5.5f, 5.5f);
        character.transform().localPosition = {x, y, 0};
        character.AddComponent<SortingGroup>().sortingOrder = int(y * -100);
        for (int part = 0; part < 5 && made < kSprites; ++part, ++made) {
            GameObject& object = character.CreateChild("Part");
            object.transform().localPosition = {random.Range(-0.3f, 0.3f), random.Range(-0.3f, 0.3f), 0};
            object.transform().localRotation = random.Range(-20.f, 20.f);
            SpriteRenderer& r = object.AddComponent<SpriteRenderer>();
            r.sprite = Sprite::WholeTexture(atlas, {512, 512});
            r.sprite.rect = {(part % 4) * 128, (part / 4) * 128, 128, 128};
            r.sprite.pixelsPerUnit = 320;
            r.sortingOrder = random.Range(0, 10);
            r.flashAmount = made % 10 == 0 ? 1.f : 0.f;
        }
    }
}

void DrawFrames(benchmark::State& state, IRenderer& renderer) {
    Scene scene;
    BuildBattle(scene, renderer);
    RenderSystem system;
    for (auto _ : state) {
        renderer.BeginFrame(Color::Black());
        system.Draw(scene, renderer);
        renderer.EndFrame();
    }
    state.counters["drawn"] = system.stats().drawn;
    state.counters["culled"] = system.stats().culled;
}

void BM_Draw500Sprites_NullRenderer(benchmark::State& state) {
    NullRenderer renderer({1080, 1920});
    DrawFrames(state, renderer);
}
BENCHMARK(BM_Draw500Sprites_NullRenderer)->Unit(benchmark::kMicrosecond);

void BM_Draw500Sprites_OffscreenSdl(benchmark::State& state) {
    auto renderer = SdlRenderer::CreateOffscreen({1080, 1920});
    if (!renderer) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    DrawFrames(state, *renderer);
}
BENCHMARK(BM_Draw500Sprites_OffscreenSdl)->Unit(benchmark::kMillisecond);

}  // namespace
