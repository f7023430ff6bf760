// The frame loop itself: an empty scene, and a scene of 1,000 objects each with a
// component that works in FixedUpdate; and the lifecycle of short-lived objects (made,
// shown and hidden, destroyed), which is what pooled and spawned things cost.
#include <benchmark/benchmark.h>

#include <vector>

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

void BM_LifecycleOfShortLivedObjects(benchmark::State& state) {
    engine::Scene scene;
    std::vector<engine::GameObject*> batch(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        for (auto& o : batch) {
            o = &scene.CreateObject("Spawned");
            o->AddComponent<Drifter>();
        }
        scene.Step(0.02f);  // their Start and one FixedUpdate
        for (auto* o : batch) o->SetActive(false);
        for (auto* o : batch) o->SetActive(true);
        for (auto* o : batch) scene.Destroy(*o);
        scene.Step(0.02f);  // freed at the end of the frame
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LifecycleOfShortLivedObjects)->Arg(200);

}  // namespace
