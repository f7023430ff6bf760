/*
 * Checks functions that a scene runs once in each physics step, after the FixedUpdate of its
 * components. Components and systems append to one shared call list, so a single comparison shows
 * how they interleave over a frame. A second test changes the set of systems from inside a running
 * one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;

struct Body : Component {
    void FixedUpdate() override { g_calls.push_back(name() + ".FixedUpdate"); }
    void Update() override { g_calls.push_back(name() + ".Update"); }
};

class FixedStepSystemTest : public ::testing::Test {
protected:
    // The list is global and outlives a fixture, so it is emptied for each test, which gets a new
    // fixture and scene.
    FixedStepSystemTest() { g_calls.clear(); }
    Scene scene;
};
}  // namespace

TEST_F(FixedStepSystemTest, RunsAfterEveryFixedUpdateOncePerPhysicsStepInTheOrderAdded) {
    scene.CreateObject("a").AddComponent<Body>();
    scene.CreateObject("b").AddComponent<Body>();
    std::vector<float> deltas;
    scene.AddFixedStepSystem([&] {
        g_calls.push_back("battle");
        // Read inside the physics step, deltaTime is the fixed step, not the length of the whole
        // frame, which here is twice as long.
        deltas.push_back(scene.time().deltaTime);
    });
    scene.AddFixedStepSystem([] { g_calls.push_back("contacts"); });
    scene.Step(2 * Time::FixedDeltaTime);  // two physics steps are due
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "battle", "contacts",
                                                 "a.FixedUpdate", "b.FixedUpdate", "battle", "contacts", "a.Update",
                                                 "b.Update"}));
    EXPECT_EQ(deltas, (std::vector<float>{Time::FixedDeltaTime, Time::FixedDeltaTime}));

    g_calls.clear();
    // At scale 0 no game time builds up, so no physics step falls due and the systems rest, while
    // Update still runs.
    scene.time().timeScale = 0;
    scene.Step(Time::FixedDeltaTime);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update"}));
}

TEST_F(FixedStepSystemTest, SystemsMayAddAndRemoveSystemsWhileRunning) {
    // The lambdas hold these by reference: self gets its id after the lambda is made but before
    // the first Step runs it.
    Scene::FixedSystemId self = 0, later = 0;
    int added = 0, once = 0, stays = 0;
    self = scene.AddFixedStepSystem([&] {
        ++once;
        scene.RemoveFixedStepSystem(self);  // removes itself while running
        // Adds enough systems to make any vector move its elements.
        for (int i = 0; i < 64; ++i) later = scene.AddFixedStepSystem([&] { ++added; });
        g_calls.push_back("first");  // still safe to touch its own captures
    });
    scene.AddFixedStepSystem([&] { ++stays; });
    scene.Step(Time::FixedDeltaTime);
    EXPECT_EQ(once, 1);
    // Removing the system before it in the list must not make the pass skip this one.
    EXPECT_EQ(stays, 1);
    EXPECT_EQ(added, 64);  // added during the step: run in that same step
    scene.RemoveFixedStepSystem(later);
    scene.Step(Time::FixedDeltaTime);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(stays, 2);
    // The second step runs the 64 added systems less the one removed through later, so 63 more
    // calls: 127 in all.
    EXPECT_EQ(added, 64 + 63);
    scene.RemoveFixedStepSystem(12345);  // unknown: nothing happens
}
