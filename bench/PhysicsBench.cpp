// One physics step of a battle: N characters, each with a circle trigger collider, walking
// over a field of 20 x 12 units for 200 of them (grown with N, so the crowd is as dense at
// every N), layers as in a battle. Measures the contact pass alone (PhysicsSystem::Step)
// and a whole scene frame with one physics step, whose FixedUpdate moves every character.
// N = 50, 200 and 800 show how the cost grows.
// A battle step (BM_BattleStep): two sides of N / 2 characters stepped by one fixed-step
// system, each finding its nearest opponent and the friends around it (distance queries),
// then walking; the contact pass runs after it. N up to 2,000 shows how it grows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "battle/BattleLayers.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"

using namespace engine;

namespace {

struct Walker : Component {
    Vec2 velocity;
    Vec2 field;  // half width and height
    void FixedUpdate() override { Walk(Time::FixedDeltaTime); }
    void Walk(float dt) {
        Vec3& p = transform().localPosition;
        p.x += velocity.x * dt;
        p.y += velocity.y * dt;
        // Bounce at the field's edges so the crowd stays as dense.
        if (p.x < -field.x || p.x > field.x) velocity.x = -velocity.x;
        if (p.y < -field.y || p.y > field.y) velocity.y = -velocity.y;
    }
};

struct Counter : Component {
    int64_t* contacts = nullptr;
    void OnTriggerEnter2D(Collider2D&) override { ++*contacts; }
};

constexpr int kLayers[] = {BattleLayers::EnemyRange, BattleLayers::EnemyMellie, BattleLayers::FriendMellie};

std::vector<Walker*> BuildField(Scene& scene, int count, int64_t& contacts) {
    Random random(11);
    const float grow = std::sqrt(count / 200.f);
    const Vec2 field{10 * grow, 6 * grow};
    std::vector<Walker*> walkers;
    for (int i = 0; i < count; ++i) {
        GameObject& o = scene.CreateObject("Character");
        o.layer = kLayers[i % 3];
        o.transform().localPosition = {random.Range(-field.x, field.x), random.Range(-field.y, field.y), 0};
        auto& collider = o.AddComponent<CircleCollider2D>();
        collider.radius = 0.4f;
        collider.isTrigger = true;
        auto& walker = o.AddComponent<Walker>();
        walker.velocity = {random.Range(-2.f, 2.f), random.Range(-1.f, 1.f)};
        walker.field = field;
        o.AddComponent<Counter>().contacts = &contacts;
        walkers.push_back(&walker);
    }
    // Melee enemies pass through each other, as a battle would set it.
    BattleLayers::Apply(scene);
    PhysicsSystem::Of(scene).layerMatrix().SetCollision(BattleLayers::EnemyMellie, BattleLayers::EnemyMellie, false);
    return walkers;
}

void BM_ContactPass(benchmark::State& state) {
    Scene scene;
    int64_t contacts = 0;
    const auto walkers = BuildField(scene, static_cast<int>(state.range(0)), contacts);
    PhysicsSystem& physics = PhysicsSystem::Of(scene);
    for (auto _ : state) {
        state.PauseTiming();
        for (Walker* w : walkers) w->Walk(Time::FixedDeltaTime);
        state.ResumeTiming();
        physics.Step();
    }
    state.counters["entering/step"] = benchmark::Counter(static_cast<double>(contacts) / state.iterations());
}
BENCHMARK(BM_ContactPass)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

struct Side {
    std::vector<GameObject*> members;
    uint32_t opponents = 0;
    uint32_t friends = 0;
};

void BM_BattleStep(benchmark::State& state) {
    Scene scene;
    const int count = static_cast<int>(state.range(0));
    const float grow = std::sqrt(count / 200.f);
    const Vec2 field{10 * grow, 6 * grow};
    Random random(3);
    // Layers 1 and 2 are the two sides; each looks for the other.
    Side sides[2] = {{{}, PhysicsLayers::MaskOf(2), PhysicsLayers::MaskOf(1)},
                     {{}, PhysicsLayers::MaskOf(1), PhysicsLayers::MaskOf(2)}};
    for (int i = 0; i < count; ++i) {
        GameObject& o = scene.CreateObject("Character");
        o.layer = 1 + i % 2;
        o.transform().localPosition = {random.Range(-field.x, field.x), random.Range(-field.y, field.y), 0};
        auto& collider = o.AddComponent<CircleCollider2D>();
        collider.radius = 0.4f;
        collider.isTrigger = true;
        sides[i % 2].members.push_back(&o);
    }
    PhysicsSystem& physics = PhysicsSystem::Of(scene);
    int64_t crowded = 0;
    std::vector<ColliderDistance> around;
    scene.AddFixedStepSystem([&] {
        for (const Side& side : sides)
            for (GameObject* o : side.members) {
                Vec3& p = o->transform().localPosition;
                const ColliderDistance target = physics.Nearest(p.xy(), side.opponents, o);
                physics.Within(p.xy(), 1.f, side.friends, around, o);
                crowded += static_cast<int64_t>(around.size());
                if (!target || target.distance < 0.1f) continue;
                const Vec2 to = target.collider->transform().position().xy() - p.xy();
                const float step = 1.5f * Time::FixedDeltaTime / to.Length();
                p.x += to.x * step;
                p.y += to.y * step;
            }
    });
    scene.Step(Time::FixedDeltaTime);  // Starts
    for (auto _ : state) scene.Step(Time::FixedDeltaTime);
    state.counters["friends around"] = benchmark::Counter(static_cast<double>(crowded) / state.iterations() / count);
    state.SetComplexityN(count);
}
BENCHMARK(BM_BattleStep)->Arg(200)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond)->Complexity();

void BM_FrameWithOnePhysicsStep(benchmark::State& state) {
    Scene scene;
    int64_t contacts = 0;
    BuildField(scene, static_cast<int>(state.range(0)), contacts);
    scene.Step(Time::FixedDeltaTime);  // Starts
    for (auto _ : state) scene.Step(Time::FixedDeltaTime);
    state.counters["entering/step"] = benchmark::Counter(static_cast<double>(contacts) / state.iterations());
}
BENCHMARK(BM_FrameWithOnePhysicsStep)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
