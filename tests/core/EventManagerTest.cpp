/*
 * Runs delayed callbacks and the save event by stepping a scene by hand. Each test queues
 * callbacks that append a name to a shared list or raise a listener's counter, advances a number
 * of fixed steps, then compares what fired and in which order with how many entries are still
 * pending. Pending entries are walked from last to first, so within one step the newest due entry
 * fires first, and several expectations depend on that. Removal goes by callback equality, not by
 * the entry's position.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

using Korvel::Tool::Event::EventManager;
using engine::Callback;

namespace {

class EventManagerTest : public ::testing::Test {
protected:
    // The scene has to be current before a test first asks for the manager, since instance() takes
    // no scene argument.
    EventManagerTest() { scene.MakeCurrent(); }
    // 0.02 s frames: exactly one physics step each.
    void Steps(int n) {
        for (int k = 0; k < n; ++k) scene.Step(engine::Time::FixedDeltaTime);
    }
    EventManager& manager() { return *EventManager::instance(); }
    engine::Scene scene;
    std::vector<std::string> fired;
    Callback<> Record(std::string name) {
        // The name is captured by value, so the callback stays valid after the argument is gone.
        // Each call makes a new callback that is unequal to earlier ones, even for the same name.
        return Callback<>([this, name] { fired.push_back(name); });
    }
};

struct Listener {
    int calls = 0;
    void OnSave() { ++calls; }
};

}  // namespace

TEST_F(EventManagerTest, InstanceIsMadeOnceAndSurvivesSceneLoads) {
    scene.RegisterSceneBuilder("Next", [](engine::Scene& s) { s.CreateObject("Other"); });
    EventManager* first = EventManager::instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "EventManager");
    EXPECT_EQ(EventManager::instance(), first);
    scene.LoadScene("Next");
    // The step lets the loaded scene take over before the manager is looked up again.
    Steps(1);
    EXPECT_EQ(EventManager::instance(), first);
    EXPECT_NE(scene.FindObject("EventManager"), nullptr);
}

TEST_F(EventManagerTest, DelayedCallbackFiresOnTheStepItsTimeRunsOut) {
    manager().AddDelayEvent(0.f, Record("zero"));
    manager().AddDelayEvent(engine::Time::FixedDeltaTime, Record("one step"));
    // Not a multiple of the step: 0.03 leaves 0.01 after the first step and drops below zero on
    // the second, so it fires there.
    manager().AddDelayEvent(0.03f, Record("two steps"));
    manager().AddDelayEvent(1.f, Record("one second"));
    EXPECT_EQ(manager().countEvent, 4);
    Steps(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"one step", "zero"}));  // walked last to first
    Steps(1);
    EXPECT_EQ(fired.back(), "two steps");
    // This makes 49 steps, or 0.98 s, so the one-second entry must still be waiting.
    Steps(47);
    EXPECT_EQ(fired.size(), 3u);
    Steps(2);  // 50 steps of 0.02f, give or take the float rounding of 1.0 - 50 × 0.02
    EXPECT_EQ(fired.back(), "one second");
    EXPECT_EQ(manager().countEvent, 0);
    EXPECT_TRUE(manager().delayEvents.empty());
}

TEST_F(EventManagerTest, RemoveDelayEventDropsEveryEqualEntryAndNothingElse) {
    Listener a, b;
    // Equality of bound callbacks rests on the object and the method, which is why a separate
    // binding made later matches this one while the same method on b does not.
    const auto boundA = Callback<>::Bind(&a, &Listener::OnSave);
    manager().AddDelayEvent(0.02f, boundA);
    manager().AddDelayEvent(0.02f, Callback<>::Bind(&b, &Listener::OnSave));
    manager().AddDelayEvent(0.5f, Callback<>::Bind(&a, &Listener::OnSave));  // a fresh binding, equal
    const auto anonymous = Record("anonymous");
    manager().AddDelayEvent(0.02f, anonymous);
    manager().RemoveDelayEvent(boundA);
    // Four entries were queued and both of a's are gone, the 0.02 s and the 0.5 s one, which
    // leaves b and the anonymous lambda.
    EXPECT_EQ(manager().countEvent, 2);
    manager().RemoveDelayEvent(Record("anonymous"));  // another lambda is a different callback
    EXPECT_EQ(manager().countEvent, 2);
    // 30 steps cover 0.6 s, past the 0.5 s entry, so a binding of a that had survived the removal
    // would show up in its count.
    Steps(30);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(fired, (std::vector<std::string>{"anonymous"}));
    manager().RemoveDelayEvent(anonymous);  // nothing pending: no change
    EXPECT_EQ(manager().countEvent, 0);
}

TEST_F(EventManagerTest, ActionsMayAddAndRemoveEntriesDuringTheWalk) {
    // E sits below X in the walk; X removes D, which is below E. E must still be counted
    // exactly once in this step (it fires in the second step, not the first).
    Listener d;
    const auto removeD = Callback<>::Bind(&d, &Listener::OnSave);
    // The list starts as D, E, X. Removing D while X runs moves E down one place, and the entry X
    // adds lands above E, so a walk that trusted its old position could count E twice or miss it.
    manager().AddDelayEvent(0.04f, removeD);
    manager().AddDelayEvent(0.04f, Record("E"));
    manager().AddDelayEvent(0.02f, Callback<>([this, removeD] {
        fired.push_back("X");
        manager().RemoveDelayEvent(removeD);
        manager().AddDelayEvent(0.f, Record("added by X"));
    }));
    Steps(1);
    EXPECT_EQ(fired, (std::vector<std::string>{"X"}));  // the added entry waits for the next step
    EXPECT_EQ(manager().countEvent, 2);
    Steps(1);
    // The added entry sits above E, so it is reached first in the second step. E has used up 2 ×
    // 0.02 = 0.04 s by then.
    EXPECT_EQ(fired, (std::vector<std::string>{"X", "added by X", "E"}));
    EXPECT_EQ(d.calls, 0);
    EXPECT_EQ(manager().countEvent, 0);
}

TEST_F(EventManagerTest, ActionRemovingItselfAgainLeavesOthersAlone) {
    Listener self;
    // A callback built from an explicit key compares by that key alone. This lets the action below
    // name itself with an empty function.
    const engine::CallbackKey key{&self, 1};
    manager().AddDelayEvent(0.02f, Record("kept"));
    manager().AddDelayEvent(0.02f, Callback<>(key, [this, key] {
        fired.push_back("self");
        manager().RemoveDelayEvent(Callback<>(key, {}));
    }));
    Steps(1);
    // "kept" lies below the entry that fires first. It must neither be dropped in place of the
    // finished entry nor be passed over in this step.
    EXPECT_EQ(fired, (std::vector<std::string>{"self", "kept"}));
}

TEST_F(EventManagerTest, SaveIsRaisedWhenTheApplicationGoesAway) {
    Listener listener;
    manager().Save += Callback<>::Bind(&listener, &Listener::OnSave);
    Steps(1);
    scene.SendApplicationPause(true);
    scene.SendApplicationFocus(true);
    // Neither of the two calls with true raises Save; the count moves on a false and on quit.
    EXPECT_EQ(listener.calls, 0);
    scene.SendApplicationPause(false);
    EXPECT_EQ(listener.calls, 1);
    scene.SendApplicationFocus(false);
    EXPECT_EQ(listener.calls, 2);
    scene.SendApplicationQuit();
    EXPECT_EQ(listener.calls, 3);
    // Unsubscribing works with a fresh binding, because it equals the one that was added.
    manager().Save -= Callback<>::Bind(&listener, &Listener::OnSave);
    scene.SendApplicationQuit();
    EXPECT_EQ(listener.calls, 3);
}
