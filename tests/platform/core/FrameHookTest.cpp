/*
 * Checks which frame calls a scene makes to its components, and how a pass over them copes with
 * changes made while it runs. Steppers append their tags to one shared list, so the list shows
 * both who was called and in what order. The table test builds a fresh scene for each case, makes
 * one change from inside a's Update, then compares the list of that frame and of the next. The
 * hooks found for each type are checked at compile time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

using namespace engine;

namespace {
// Shared by every Stepper in every scene, so it has to be emptied before each frame whose calls
// are compared.
std::vector<std::string> g_updates;

// Says its tag at each Update; `act` runs inside the Update of the one it is set on.
struct Stepper : Component {
    explicit Stepper(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    std::function<void()> act;
    void Update() override {
        g_updates.push_back(tag);
        // The tag is recorded first, so a stepper that disables itself still shows up in this
        // frame. Taking `act` out before the call makes it run once, and keeps the callable alive
        // in a local whatever it does to the component.
        if (auto once = std::exchange(act, nullptr)) once();
    }
};

// Only LateUpdate is its own; Update comes from a base between it and Component.
struct LateOnly : Component {
    int lates = 0;
    void LateUpdate() override { ++lates; }
};
// Declares only LateUpdate but inherits Stepper's Update, so both hooks must be found for it.
struct SteppingLate : Stepper {
    using Stepper::Stepper;
    int lates = 0;
    void LateUpdate() override { ++lates; }
};

// The mask comes from the type alone, so a wrong one stops the build. Component's own hooks count
// as not overridden, which gives 0.
static_assert(FrameHooksOf<Component>() == 0);
static_assert(FrameHooksOf<LateOnly>() == kLateUpdateHook);
static_assert(FrameHooksOf<Stepper>() == kUpdateHook);
static_assert(FrameHooksOf<SteppingLate>() == (kUpdateHook | kLateUpdateHook));

// Four steppers in creation order: x (before the actor), the actor a, then b and c. The
// actor changes one of them during its Update; the pass goes on around the change.
struct FourSteppers {
    // Clears twice: first what an earlier case left behind, then the tags of the starting frame,
    // so a test begins with four started steppers and an empty list.
    FourSteppers() {
        g_updates.clear();
        for (const char* tag : {"x", "a", "b", "c"}) scene.CreateObject(tag).AddComponent<Stepper>(tag);
        Frame();  // every one started
        g_updates.clear();
    }
    void Frame() { scene.Step(Time::FixedDeltaTime); }
    // The tag is also the object's name. The object must still exist, and it has to be found while
    // inactive or disabled too, since some cases switch it back on through this call.
    Stepper& Named(const std::string& tag) { return *scene.FindObject(tag)->GetComponent<Stepper>(); }
    Scene scene;
};

using Strings = std::vector<std::string>;

TEST(FrameHookTest, AComponentGainsOrLosesItsCallWhenChangedDuringAPass) {
    struct Case {
        const char* what;
        std::function<void(FourSteppers&)> before;  // before the frame
        std::function<void(FourSteppers&)> act;     // in a's Update
        Strings thisFrame, nextFrame;
    };
    // Position relative to a decides the result. x has already run when a acts, so a change to it
    // shows only in the next frame; b and c are still to come, so a change to them shows at once.
    // Disabling b turns x a b c into x a c in the same frame, while disabling x leaves this frame
    // whole.
    const std::vector<Case> cases = {
        {"a disables itself: the rest of the pass still runs",
         {},
         [](FourSteppers& t) { t.Named("a").SetEnabled(false); },
         {"x", "a", "b", "c"},
         {"x", "b", "c"}},
        {"a disables b, ahead of it",
         {},
         [](FourSteppers& t) { t.Named("b").SetEnabled(false); },
         {"x", "a", "c"},
         {"x", "a", "c"}},
        {"a disables x, behind it: no one is skipped",
         {},
         [](FourSteppers& t) { t.Named("x").SetEnabled(false); },
         {"x", "a", "b", "c"},
         {"a", "b", "c"}},
        {"a enables b, ahead of it: called in this pass",
         [](FourSteppers& t) { t.Named("b").SetEnabled(false); },
         [](FourSteppers& t) { t.Named("b").SetEnabled(true); },
         {"x", "a", "b", "c"},
         {"x", "a", "b", "c"}},
        {"a enables x, behind it: called from the next pass",
         [](FourSteppers& t) { t.Named("x").SetEnabled(false); },
         [](FourSteppers& t) { t.Named("x").SetEnabled(true); },
         {"a", "b", "c"},
         {"x", "a", "b", "c"}},
        {"a deactivates c's object and activates it again: c keeps its place",
         {},
         [](FourSteppers& t) {
             // c goes off and on before b does. If reactivation put a component at the end of the
             // order, the lists would read x a c b instead of x a b c.
             t.Named("c").gameObject().SetActive(false);
             t.Named("b").gameObject().SetActive(false);
             t.Named("c").gameObject().SetActive(true);
             t.Named("b").gameObject().SetActive(true);
         },
         {"x", "a", "b", "c"},
         {"x", "a", "b", "c"}},
        {"a destroys b: no call from then on",
         {},
         [](FourSteppers& t) { t.scene.Destroy(t.Named("b").gameObject()); },
         {"x", "a", "c"},
         {"x", "a", "c"}},
        {"a destroys x, behind it",
         {},
         [](FourSteppers& t) { t.scene.Destroy(t.Named("x")); },
         {"x", "a", "b", "c"},
         {"a", "b", "c"}},
        {"a adds n: it starts before the next pass that calls it",
         {},
         [](FourSteppers& t) { t.scene.CreateObject("n").AddComponent<Stepper>("n"); },
         {"x", "a", "b", "c"},
         {"x", "a", "b", "c", "n"}},
        {"a adds n and disables it at once",
         {},
         [](FourSteppers& t) { t.scene.CreateObject("n").AddComponent<Stepper>("n").SetEnabled(false); },
         {"x", "a", "b", "c"},
         {"x", "a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FourSteppers t;
        // The preparation gets a frame of its own, whose calls are dropped, so that the change is
        // settled before a acts.
        if (c.before) {
            c.before(t);
            t.Frame();
            g_updates.clear();
        }
        // Set only after the preparing frame; otherwise the single call would be spent there.
        t.Named("a").act = [&] { c.act(t); };
        t.Frame();
        // Takes the list and leaves it empty for the next frame.
        EXPECT_EQ(std::exchange(g_updates, {}), c.thisFrame);
        t.Frame();
        EXPECT_EQ(std::exchange(g_updates, {}), c.nextFrame);
    }
}

TEST(FrameHookTest, OnlyTheHooksATypeOverridesAreCalledAndInheritedOnesCount) {
    FourSteppers t;
    Scene& scene = t.scene;
    // Created after the starting frame, so one more frame must give exactly one LateUpdate each.
    // `late` must add no tag, and `both` comes last because it was created last.
    auto& late = scene.CreateObject("late").AddComponent<LateOnly>();
    auto& both = scene.CreateObject("both").AddComponent<SteppingLate>("both");
    t.Frame();
    EXPECT_EQ(late.lates, 1);
    EXPECT_EQ(both.lates, 1);
    EXPECT_EQ(g_updates, (Strings{"x", "a", "b", "c", "both"}));
}

}  // namespace
