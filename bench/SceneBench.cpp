// The frame loop itself: an empty scene, and a scene of 1,000 objects each with a
// component that works in FixedUpdate.
#include <benchmark/benchmark.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

class Drifter final : public engine::Component {
public:
    void FixedUpdate() override { transform().localPosition.x += 0.01f; }
};

void BM_EmptySceneFrame(benchmark::State& state) {
    engine::Scene scene;
    for (auto _ : state) scene.Step(1.f / 60);
}
BENCHMARK(BM_EmptySceneFrame);

void BM_FrameOfObjectsWithFixedUpdate(benchmark::State& state) {
    engine::Scene scene;
    for (int i = 0; i < state.range(0); ++i) scene.CreateObject("Drifter " + std::to_string(i)).AddComponent<Drifter>();
    // 0.02 s frames: exactly one physics step each.
    for (auto _ : state) scene.Step(0.02f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameOfObjectsWithFixedUpdate)->Arg(1000);

}  // namespace
