/*
 * Steps a scene by hand in fixed frames and checks what tweens awaited inside component routines
 * hand to their callbacks. A component starts a routine, the routine awaits a tween, and the tween
 * calls back once at the start and then once per Scene::Step until it ends or its object is
 * deactivated. The last test calls Eased directly and needs no scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"

using namespace engine;

namespace {
constexpr float Frame = 0.125f;  // exact in binary: frame times add up without rounding

// Runs one tween in a routine of its own and counts the frames it takes.
struct Track : Component {
    bool done = false;
    Routine Run(EveryFrameUntil tween) {
        co_await std::move(tween);
        done = true;
    }
};

struct Mover : Component {
    std::vector<Vec2> path;
    // Runs parallel to path: entry i is the scene time at which path[i] was applied.
    std::vector<double> applyTimes;
    bool arrived = false;
    Routine Fly() {
        co_await Tween(Vec2{0, 0}, Vec2{10, 20}, 0.375f, Ease::Linear, [this](Vec2 p) { Record(p); });
        co_await WaitForSeconds{0.25f};
        co_await Tween(Vec2{10, 20}, Vec2{0, 0}, 0.25f, Ease::Smooth, [this](Vec2 p) { Record(p); });
        arrived = true;
    }
    void Record(Vec2 p) {
        path.push_back(p);
        applyTimes.push_back(time().time);
    }
};
}  // namespace

TEST(TweenTest, LegsAndPausesAwaitedInTurnFormATimeline) {
    Scene scene;
    auto& m = scene.CreateObject("m").AddComponent<Mover>();
    m.StartRoutine(m.Fly());
    ASSERT_EQ(m.path.size(), 1u);  // t = 0 at once
    EXPECT_EQ(m.path[0], (Vec2{0, 0}));
    // Five frames finish the 0.625 s timeline up to the second leg and two more finish that leg;
    // the limit of 20 keeps a stuck routine from looping forever.
    for (int i = 0; i < 20 && !m.arrived; ++i) scene.Step(Frame);
    ASSERT_TRUE(m.arrived);
    // First leg: 0, 1/3, 2/3, exactly the end in the frame 0.375 s is reached.
    ASSERT_GE(m.path.size(), 4u);
    // One frame is 0.125 / 0.375 = 1/3 of the leg, so x is 10/3; after two frames y is 20 * 2/3 =
    // 40/3.
    EXPECT_NEAR(m.path[1].x, 10.f / 3, 1e-4);
    EXPECT_NEAR(m.path[2].y, 40.f / 3, 1e-4);
    EXPECT_EQ(m.path[3], (Vec2{10, 20}));
    EXPECT_EQ(m.applyTimes[3], 0.375);
    // The pause follows in the same frame; the second leg starts as it ends, eases
    // (smoothstep at t = 0.5 is 0.5) and ends exactly.
    ASSERT_EQ(m.path.size(), 7u);
    EXPECT_EQ(m.applyTimes[4], 0.375 + 0.25);
    EXPECT_EQ(m.path[4], (Vec2{10, 20}));
    EXPECT_NEAR(m.path[5].x, 5, 1e-4);
    EXPECT_EQ(m.path[6], (Vec2{0, 0}));
}

TEST(TweenTest, FollowsTheChosenClock) {
    Scene scene;
    auto& owner = scene.CreateObject("o").AddComponent<Track>();
    // The start value -1 lies outside the tween's 0 to 1, so a later 0 proves that the callback
    // ran.
    float scaled = -1, real = -1;
    owner.StartRoutine(owner.Run(Tween(1.f, [&](float t) { scaled = t; })));
    owner.StartRoutine(owner.Run(Tween(1.f, [&](float t) { real = t; }, TweenClock::Unscaled)));
    scene.time().timeScale = 0;
    // Five frames at scale 0 add nothing to scaled time but 5 * 0.125 = 0.625 s to unscaled time.
    for (int i = 0; i < 5; ++i) scene.Step(Frame);
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(real, 0.625, 1e-4);
    scene.time().timeScale = 2;
    // At scale 2 one frame counts 0.25 s for the scaled tween and still 0.125 s for the other,
    // giving 0.625 + 0.125 = 0.75.
    scene.Step(Frame);
    EXPECT_NEAR(scaled, 0.25, 1e-4);
    EXPECT_NEAR(real, 0.75, 1e-4);
}

TEST(TweenTest, StopsWithItsComponentWithoutTheLastStep) {
    Scene scene;
    GameObject& o = scene.CreateObject("o");
    auto& owner = o.AddComponent<Track>();
    std::vector<float> seen;
    owner.StartRoutine(owner.Run(Tween(1.f, [&](float t) { seen.push_back(t); })));
    scene.Step(Frame);
    o.SetActive(false);
    // A one-second tween needs 8 frames, so 20 more would finish it if it were still running. The
    // two values seen are 0 at the start and 0.125 after the single active step.
    for (int i = 0; i < 20; ++i) scene.Step(Frame);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_LT(seen.back(), 1);
}

TEST(TweenTest, NoDurationAppliesTheEndAtOnceWithoutWaiting) {
    Scene scene;
    auto& owner = scene.CreateObject("o").AddComponent<Track>();
    for (float seconds : {0.f, -1.f, std::numeric_limits<float>::quiet_NaN()}) {
        std::vector<float> seen;
        // The component is reused for each duration, so the flag from the previous round must be
        // cleared.
        owner.done = false;
        owner.StartRoutine(owner.Run(Tween(3, 7, seconds, Ease::OutBack, [&](float v) { seen.push_back(v); })));
        EXPECT_EQ(seen, std::vector<float>{7}) << seconds;
        EXPECT_TRUE(owner.done);
    }
}

TEST(TweenTest, EveryEaseRunsFromZeroToOneAndClampsOutside) {
    const Ease all[] = {Ease::Linear,  Ease::Smooth,  Ease::InQuad,     Ease::OutQuad,   Ease::InOutQuad,
                        Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InSine,   Ease::OutSine,
                        Ease::InOutSine, Ease::OutBack, Ease::OutElastic, Ease::OutBounce};
    for (Ease e : all) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_NEAR(Eased(e, 0), 0, 1e-5);
        EXPECT_NEAR(Eased(e, 1), 1, 1e-5);
        EXPECT_EQ(Eased(e, -3), Eased(e, 0));
        EXPECT_EQ(Eased(e, 4), Eased(e, 1));
        EXPECT_TRUE(std::isfinite(Eased(e, 0.37f)));
    }
    // The shapes the game relies on.
    EXPECT_FLOAT_EQ(Eased(Ease::Smooth, 0.25f), 0.15625f);
    EXPECT_FLOAT_EQ(Eased(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_GT(Eased(Ease::OutBack, 0.7f), 1);  // overshoots before settling
}
