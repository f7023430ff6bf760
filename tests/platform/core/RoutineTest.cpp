#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

using namespace engine;

namespace {
struct Runner : Component {
    std::vector<double> marks;
    Routine Waits(float a, float b) {
        co_await WaitForSeconds{a};
        marks.push_back(time().time);
        co_await WaitForSeconds{b};
        marks.push_back(time().time);
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame{};
            marks.push_back(static_cast<double>(time().frameCount));
        }
    }
    Routine Child() {
        co_await WaitForSeconds{0.5f};
        marks.push_back(1);
    }
    Routine Parent() {
        co_await Child();
        marks.push_back(2);
    }
    Routine Realtime() {
        co_await WaitForSecondsRealtime{1};
        marks.push_back(time().unscaledTime);
    }
};
constexpr float Frame = 1.f / 60.f;
}  // namespace

TEST(RoutineTest, ResumesAfterScaledGameTime) {
    Scene scene;
    auto& r = scene.CreateObject("r").AddComponent<Runner>();
    scene.time().timeScale = 2;
    r.StartRoutine(r.Waits(1, 0.5f));
    for (int i = 0; i < 120; ++i) scene.Step(Frame);
    ASSERT_EQ(r.marks.size(), 2u);
    // 2x speed: 1 s of game time passes in 30 frames; resumed on the first frame past it.
    EXPECT_NEAR(r.marks[0], 1.0, 2 * Frame + 1e-6);
    EXPECT_GE(r.marks[0], 1.0 - 1e-9);
    EXPECT_NEAR(r.marks[1] - r.marks[0], 0.5, 2 * Frame + 1e-6);
}

TEST(RoutineTest, RealtimeWaitIgnoresTimeScale) {
    Scene scene;
    auto& r = scene.CreateObject("r").AddComponent<Runner>();
    scene.time().timeScale = 0;
    r.StartRoutine(r.Realtime());
    for (int i = 0; i < 70; ++i) scene.Step(Frame);
    ASSERT_EQ(r.marks.size(), 1u);
    EXPECT_NEAR(r.marks[0], 1.0, Frame + 1e-6);
}

TEST(RoutineTest, NextFrameResumesOncePerFrame) {
    Scene scene;
    auto& r = scene.CreateObject("r").AddComponent<Runner>();
    r.StartRoutine(r.Frames(3));
    for (int i = 0; i < 5; ++i) scene.Step(Frame);
    EXPECT_EQ(r.marks, (std::vector<double>{1, 2, 3}));
}

TEST(RoutineTest, ChildRoutineRunsBeforeParentContinues) {
    Scene scene;
    auto& r = scene.CreateObject("r").AddComponent<Runner>();
    r.StartRoutine(r.Parent());
    for (int i = 0; i < 60; ++i) scene.Step(Frame);
    EXPECT_EQ(r.marks, (std::vector<double>{1, 2}));
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST(RoutineTest, DiesWithDeactivationAndDestruction) {
    Scene scene;
    auto& a = scene.CreateObject("a").AddComponent<Runner>();
    auto& b = scene.CreateObject("b").AddComponent<Runner>();
    a.StartRoutine(a.Waits(0.1f, 0.1f));
    b.StartRoutine(b.Waits(0.1f, 0.1f));
    a.gameObject().SetActive(false);
    scene.Destroy(b.gameObject());
    for (int i = 0; i < 30; ++i) scene.Step(Frame);
    EXPECT_TRUE(a.marks.empty());
    a.gameObject().SetActive(true);  // reactivation does not revive it
    for (int i = 0; i < 30; ++i) scene.Step(Frame);
    EXPECT_TRUE(a.marks.empty());
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

TEST(RoutineTest, DoesNotStartOnInactiveObjectAndStopById) {
    Scene scene;
    auto& a = scene.CreateObject("a").AddComponent<Runner>();
    a.gameObject().SetActive(false);
    EXPECT_EQ(a.StartRoutine(a.Frames(3)), 0u);
    a.gameObject().SetActive(true);
    const RoutineId id = a.StartRoutine(a.Frames(10));
    scene.Step(Frame);
    a.StopRoutine(id);
    for (int i = 0; i < 5; ++i) scene.Step(Frame);
    EXPECT_EQ(a.marks.size(), 1u);
}

namespace {
// Writes to a log that outlives the component, so a routine that wrongly goes on after its
// owner is gone shows in any build, not only under AddressSanitizer.
struct Reporter : Component {
    std::vector<std::string>* log = nullptr;
    std::function<void(Reporter&)> onUpdate;
    void Update() override {
        if (onUpdate) onUpdate(*this);
    }
    Routine Inner() {
        co_await WaitForSeconds{0.1f};
        log->push_back("inner after wait");
        co_await WaitForSeconds{0.1f};
        log->push_back("inner done");
    }
    Routine Outer() {
        log->push_back("outer began");
        co_await Inner();
        log->push_back("outer done");
    }
    Routine Single() {
        co_await WaitForSeconds{0.1f};
        log->push_back("single resumed");
    }
};
}  // namespace

// Destroy requested in Update of the very frame the wait runs out: the routine pass comes
// after Update, and the owner is already on its way out.
TEST(RoutineTest, DoesNotResumeOnceItsOwnerIsDestroyedEvenInTheFrameItsWaitEnds) {
    Scene scene;
    std::vector<std::string> log;
    auto& r = scene.CreateObject("r").AddComponent<Reporter>();
    r.log = &log;
    r.StartRoutine(r.Single());
    r.onUpdate = [&](Reporter& self) {
        if (scene.time().time >= 0.1) scene.Destroy(self.gameObject());
    };
    for (int i = 0; i < 30; ++i) scene.Step(Time::FixedDeltaTime);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_EQ(scene.RoutineCount(), 0u);
}

// A routine and the child it awaits are one routine: ending it, by destroying its owner or
// by its id, ends the child too.
TEST(RoutineTest, EndingARoutineEndsTheChildItAwaits) {
    const std::vector<std::pair<const char*, std::function<void(Scene&, Reporter&, RoutineId)>>> ends = {
        {"destroy the owner", [](Scene& s, Reporter& r, RoutineId) { s.Destroy(r.gameObject()); }},
        {"stop by id", [](Scene&, Reporter& r, RoutineId id) { r.StopRoutine(id); }},
    };
    for (const auto& [how, end] : ends) {
        SCOPED_TRACE(how);
        Scene scene;
        std::vector<std::string> log;
        auto& r = scene.CreateObject("r").AddComponent<Reporter>();
        r.log = &log;
        const RoutineId id = r.StartRoutine(r.Outer());
        for (int i = 0; i < 3; ++i) scene.Step(Time::FixedDeltaTime);  // inside the child's first wait
        end(scene, r, id);
        for (int i = 0; i < 30; ++i) scene.Step(Time::FixedDeltaTime);
        EXPECT_EQ(log, std::vector<std::string>{"outer began"});
        EXPECT_EQ(scene.RoutineCount(), 0u);
    }
}
