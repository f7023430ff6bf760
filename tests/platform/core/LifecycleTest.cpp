/*
 * Pins down when a scene calls the hooks of its components, from creation to destruction. Most
 * tests build objects, run one or more frames and compare a global call list, where the probe
 * writes its tag and the hook name, with the exact expected sequence. Functions hung on a probe
 * create or destroy objects in the middle of a frame, to show which passes still reach them. Other
 * tests cover references, lookup, scene loading, prefabs and transforms, and the last ones cover
 * private steps that a base class receives around the hooks of its subclass.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Scene.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;

struct Probe : Component {
    explicit Probe(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
    // Optional actions run right after the hook is recorded, so the calls they cause appear behind
    // it in the list.
    std::function<void(Probe&)> onUpdate, onFixed, onAwake;
    void Say(const char* hook) { g_calls.push_back(tag + "." + hook); }
    void Awake() override { Say("Awake"); if (onAwake) onAwake(*this); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void FixedUpdate() override { Say("FixedUpdate"); if (onFixed) onFixed(*this); }
    void Update() override { Say("Update"); if (onUpdate) onUpdate(*this); }
    void LateUpdate() override { Say("LateUpdate"); }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    // The list is global while the scene is new for each test, so calls left from an earlier test
    // must be dropped here.
    void SetUp() override { g_calls.clear(); }
    Scene scene;
    // 0.02 s frames: exactly one physics step per frame.
    void Frame() { scene.Step(Time::FixedDeltaTime); }
};
}  // namespace

TEST_F(LifecycleTest, OneFrameRunsHooksInOrder) {
    scene.CreateObject("a").AddComponent<Probe>("a");
    // Outside a construction scope, Awake and OnEnable run within AddComponent itself; Start waits
    // for the first frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ConstructionScopeAwakesWholeTreeAtTheEnd) {
    {
        // The scope holds back Awake for as long as this variable lives, so it needs a name: a
        // discarded result would end at once. The closing brace releases the tree, parent before
        // child.
        auto scope = scene.Construct();
        auto& a = scene.CreateObject("a");
        a.AddComponent<Probe>("a");
        a.CreateChild("b").AddComponent<Probe>("b");
        EXPECT_TRUE(g_calls.empty());
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveObjectIsAwokenOnFirstActivation) {
    auto& o = scene.CreateObject("a");
    o.SetActive(false);
    auto& p = o.AddComponent<Probe>("a");
    Frame();
    // An inactive object gets no hook at all, not even Awake, however many frames pass.
    EXPECT_TRUE(g_calls.empty());
    o.SetActive(true);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update",
                                                 "a.LateUpdate"}));
    g_calls.clear();
    o.SetActive(false);
    o.SetActive(true);
    // Awake and Start belong to the first activation; later switches give just the disable and
    // enable pair, at once and without a frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
    EXPECT_TRUE(p.isActiveAndEnabled());
}

TEST_F(LifecycleTest, DisabledComponentIsAwokenButNotStartedUntilEnabled) {
    auto& o = scene.CreateObject("a");
    {
        // Without the scope, AddComponent would run Awake and OnEnable before SetEnabled(false)
        // could take effect.
        auto scope = scene.Construct();
        o.AddComponent<Probe>("a").SetEnabled(false);
    }
    Frame();
    // A disabled component on an active object differs from one on an inactive object: it does get
    // Awake.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Awake"}));
    g_calls.clear();
    o.GetComponent<Probe>()->SetEnabled(true);
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildren) {
    auto& a = scene.CreateObject("a");
    a.AddComponent<Probe>("a");
    a.CreateChild("b").AddComponent<Probe>("b");
    g_calls.clear();
    a.SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "b.OnDisable"}));
    // The child keeps its own flag and is inactive through its parent alone, so activeSelf stays
    // true while activeInHierarchy turns false.
    EXPECT_FALSE(a.child(0)->activeInHierarchy());
    EXPECT_TRUE(a.child(0)->activeSelf());
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextPassAndIsNotUpdatedThisFrame) {
    auto& spawner = scene.CreateObject("s").AddComponent<Probe>("s");
    // This frame uses up the spawner's Start, which keeps it out of the sequence compared below.
    Frame();
    spawner.onUpdate = [this](Probe& self) {
        scene.CreateObject("n").AddComponent<Probe>("n");
        // Clears itself so that one object is made, not one per frame. It comes last because the
        // assignment destroys the running lambda with its captures.
        self.onUpdate = nullptr;
    };
    g_calls.clear();
    Frame();
    // Awoken at once; Start before the next pass (LateUpdate), no Update in this frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.FixedUpdate", "s.Update", "n.Awake", "n.OnEnable", "n.Start",
                                                 "s.LateUpdate", "n.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyDuringStepStopsCallsAndRunsHooksAtEndOfFrame) {
    auto& a = scene.CreateObject("a").AddComponent<Probe>("a");
    auto& b = scene.CreateObject("b").AddComponent<Probe>("b");
    Frame();
    Ref<Probe> refB(b);
    // b was added after a, so when a destroys it here, its own FixedUpdate in this same pass is
    // still to come and must be dropped.
    a.onFixed = [&](Probe&) { scene.Destroy(b.gameObject()); a.onFixed = nullptr; };
    g_calls.clear();
    Frame();
    // OnDisable and OnDestroy wait until a has finished its LateUpdate; b gets nothing between the
    // request and the end of the frame.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate", "b.OnDisable",
                                                 "b.OnDestroy"}));
    EXPECT_EQ(refB, nullptr);
    EXPECT_EQ(scene.FindObject("b"), nullptr);
}

// A frame of 0.04 s runs two physics steps: an object made in the first one starts before
// the second and takes part in it, without waiting for the next frame.
TEST_F(LifecycleTest, ObjectCreatedInAPhysicsStepJoinsTheNextStepOfTheSameFrame) {
    auto& spawner = scene.CreateObject("s").AddComponent<Probe>("s");
    Frame();
    spawner.onFixed = [this](Probe& self) {
        scene.CreateObject("n").AddComponent<Probe>("n");
        self.onFixed = nullptr;
    };
    g_calls.clear();
    // 0.04 s holds two steps of 0.02 s, so s.FixedUpdate appears twice and n, made in the first,
    // gets one.
    scene.Step(2 * Time::FixedDeltaTime);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.FixedUpdate", "n.Awake", "n.OnEnable", "n.Start", "s.FixedUpdate",
                                                 "n.FixedUpdate", "s.Update", "n.Update", "s.LateUpdate",
                                                 "n.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyedInTheFirstOfTwoPhysicsStepsGetsNoFurtherCalls) {
    auto& a = scene.CreateObject("a").AddComponent<Probe>("a");
    auto& b = scene.CreateObject("b").AddComponent<Probe>("b");
    Frame();
    // Not cleared after use: a second b.FixedUpdate in the list would show that the second step
    // still reached b.
    b.onFixed = [&](Probe& self) { scene.Destroy(self.gameObject()); };
    g_calls.clear();
    scene.Step(2 * Time::FixedDeltaTime);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.FixedUpdate", "a.Update",
                                                 "a.LateUpdate", "b.OnDisable", "b.OnDestroy"}));
    (void)a;
}

// Made and destroyed within one Update: it was awoken and enabled, so it is told of its
// end, but it never starts and never steps.
TEST_F(LifecycleTest, ObjectCreatedAndDestroyedInOneStepNeverStarts) {
    auto& spawner = scene.CreateObject("s").AddComponent<Probe>("s");
    Frame();
    spawner.onUpdate = [this](Probe& self) {
        auto& n = scene.CreateObject("n");
        n.AddComponent<Probe>("n");
        scene.Destroy(n);
        self.onUpdate = nullptr;
    };
    g_calls.clear();
    Frame();
    // n has its OnDisable and OnDestroy after s.LateUpdate, since destruction waits for the end of
    // the frame even for an object made in it.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.FixedUpdate", "s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate",
                                                 "n.OnDisable", "n.OnDestroy"}));
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"s.FixedUpdate", "s.Update", "s.LateUpdate"}));
}

TEST_F(LifecycleTest, RefReadsNoneAfterDestructionOfObjectOrComponent) {
    auto& o = scene.CreateObject("a");
    auto& p = o.AddComponent<Probe>("a");
    auto& child = o.CreateChild("c").AddComponent<Probe>("c");
    Ref<Probe> ref(p), childRef(child);
    Ref<GameObject> objRef(o);
    // Destroys the component alone; its object lives on, as objRef shows after the frame.
    scene.Destroy(p);
    EXPECT_TRUE(ref);  // deferred to the end of the frame
    Frame();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(objRef);
    // Takes the child object along, so childRef reads none although nobody asked for the child's
    // destruction.
    scene.Destroy(o);
    Frame();
    EXPECT_FALSE(objRef);
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveUnlessAsked) {
    auto& o = scene.CreateObject("a");
    auto& p = o.AddComponent<Probe>("a");
    o.SetActive(false);
    EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<Probe>(true), &p);
}

TEST_F(LifecycleTest, FixedStepsFollowAccumulatedScaledTime) {
    scene.CreateObject("a").AddComponent<Probe>("a");
    // 0.05 / 0.02 gives 2 whole steps with 0.01 left over; the next 0.01 completes a third, so the
    // count below is 3.
    scene.Step(0.05f);  // 2 steps, 0.01 carried
    scene.Step(0.01f);  // carried + 0.01 = 1 step
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.FixedUpdate"), 3);
    scene.time().timeScale = 0;
    g_calls.clear();
    // Unscaled, 0.1 s would be worth five physics steps; at scale 0 there are none, yet Update
    // runs once.
    scene.Step(0.1f);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.FixedUpdate"), 0);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "a.Update"), 1);
}

TEST_F(LifecycleTest, SceneLoadReplacesAllButPersistentObjects) {
    scene.RegisterSceneBuilder("Next", [](Scene& s) { s.CreateObject("fresh").AddComponent<Probe>("fresh"); });
    auto& keep = scene.CreateObject("keep");
    scene.DontDestroyOnLoad(keep);
    scene.CreateObject("old").AddComponent<Probe>("old");
    // The call just queues the load: isDone stays false until the next frame swaps the scene.
    auto op = scene.LoadSceneAsync("Next");
    EXPECT_FALSE(op->isDone);
    g_calls.clear();
    Frame();
    EXPECT_TRUE(op->isDone);
    EXPECT_NE(scene.FindObject("keep"), nullptr);
    // old was not marked to persist, so it goes, while keep stays beside what the builder of the
    // new scene makes.
    EXPECT_EQ(scene.FindObject("old"), nullptr);
    EXPECT_NE(scene.FindObject("fresh"), nullptr);
    EXPECT_EQ(scene.activeSceneName(), "Next");
}

TEST_F(LifecycleTest, PrefabInstantiateBuildsFreshTreesAwokenTogether) {
    scene.RegisterPrefab("Pair", [](Scene& s, GameObject* parent) -> GameObject& {
        auto& root = s.CreateObject("Pair", parent);
        root.AddComponent<Probe>("root").onAwake = nullptr;
        root.CreateChild("leaf").AddComponent<Probe>("leaf");
        return root;
    });
    auto& holder = scene.CreateObject("holder");
    // Each call runs the registered builder again, so a and b are separate trees under the same
    // parent.
    GameObject* a = scene.Instantiate("Pair", &holder);
    GameObject* b = scene.Instantiate("Pair", &holder);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(holder.childCount(), 2u);
    EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "leaf.Awake"), 2);
    // An unregistered name gives null instead of a new object.
    EXPECT_EQ(scene.Instantiate("Missing"), nullptr);
}

TEST(TransformTest, WorldPositionThroughParents) {
    Scene scene;
    auto& parent = scene.CreateObject("p");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localRotation = 90;
    parent.transform().localScale = {2, 2, 1};
    auto& child = parent.CreateChild("c");
    child.transform().localPosition = {1, 0, 0};
    // Scale, then rotation, then translation: (1, 0) doubled is (2, 0), turned by 90 degrees is
    // (0, 2), moved by the parent is (10, 2).
    const Vec3 w = child.transform().position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    // The way back undoes the parent in reverse: (0, 0) less (10, 0) is (-10, 0), turned by -90
    // degrees is (0, 10), halved is the local position (0, 5).
    child.transform().SetPosition({0, 0, 0});
    const Vec3 back = child.transform().position();
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
    // At the root, local and world position are the same, so the local x reads 0.
    child.SetParent(nullptr, true);
    EXPECT_NEAR(child.transform().localPosition.x, 0, 1e-4);
}

TEST(TransformTest, SiblingOrder) {
    Scene scene;
    auto& p = scene.CreateObject("p");
    auto& a = p.CreateChild("a");
    auto& b = p.CreateChild("b");
    auto& c = p.CreateChild("c");
    // The order goes from a, b, c to c, a, b here, and to c, b, a after the next call.
    c.SetAsFirstSibling();
    a.SetAsLastSibling();
    EXPECT_EQ(p.child(0), &c);
    EXPECT_EQ(p.child(1), &b);
    EXPECT_EQ(p.child(2), &a);
    EXPECT_EQ(p.Find("b"), &b);
    EXPECT_EQ(scene.FindObject("p/a"), &a);
    EXPECT_EQ(a.Path(), "p/a");
}

// ---- engine-private steps of a base class ------------------------------------------

namespace {

// A base that records its private steps; `refuse` makes BeforeAwake destroy the
// component, as a second singleton does.
struct RegisteringBase : Component {
    // Must be set before the component awakes, as BeforeAwake reads it; hence the construction
    // scope in the test that uses it.
    bool refuse = false;

private:
    // Being final, these steps cannot be replaced by a subclass, so the base gets them whatever
    // the subclass does with its hooks.
    void BeforeAwake() final {
        g_calls.push_back("base.BeforeAwake");
        if (refuse) scene().Destroy(*this);
    }
    void BeforeEnable() final { g_calls.push_back("base.BeforeEnable"); }
    void BeforeStart() final { g_calls.push_back("base.BeforeStart"); }
    void AfterDisable() final { g_calls.push_back("base.AfterDisable"); }
    void AfterDestroy() final { g_calls.push_back("base.AfterDestroy"); }
};

// Overrides every public hook and never calls the base.
struct CarelessSubclass : RegisteringBase {
    void Awake() override { g_calls.push_back("sub.Awake"); }
    void OnEnable() override { g_calls.push_back("sub.OnEnable"); }
    void Start() override { g_calls.push_back("sub.Start"); }
    void OnDisable() override { g_calls.push_back("sub.OnDisable"); }
    void OnDestroy() override { g_calls.push_back("sub.OnDestroy"); }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST_F(LifecycleTest, ABaseSeesEveryStepAroundTheHooksOfASubclassThatNeverCallsIt) {
    auto& object = scene.CreateObject("a");
    auto& sub = object.AddComponent<CarelessSubclass>();
    // On the way in, the base step comes before the matching hook; on the way out, as below, it
    // comes after.
    EXPECT_EQ(g_calls, (Calls{"base.BeforeAwake", "sub.Awake", "base.BeforeEnable", "sub.OnEnable"}));
    g_calls.clear();
    Frame();
    EXPECT_EQ(g_calls, (Calls{"base.BeforeStart", "sub.Start"}));

    g_calls.clear();
    sub.SetEnabled(false);
    sub.SetEnabled(true);
    object.SetActive(false);
    object.SetActive(true);
    // Switching the component and switching its object give the same four calls, and neither
    // repeats Awake or Start.
    EXPECT_EQ(g_calls, (Calls{"sub.OnDisable", "base.AfterDisable", "base.BeforeEnable", "sub.OnEnable",
                              "sub.OnDisable", "base.AfterDisable", "base.BeforeEnable", "sub.OnEnable"}));

    g_calls.clear();
    scene.Destroy(object);
    Frame();
    EXPECT_EQ(g_calls, (Calls{"sub.OnDisable", "base.AfterDisable", "sub.OnDestroy", "base.AfterDestroy"}));
}

TEST_F(LifecycleTest, TheBaseStepsFollowTheDeferredAwakeOfAConstructionScopeAndOfAnInactiveObject) {
    {
        auto scope = scene.Construct();
        scene.CreateObject("a").AddComponent<CarelessSubclass>();
        EXPECT_TRUE(g_calls.empty());
    }
    EXPECT_EQ(g_calls, (Calls{"base.BeforeAwake", "sub.Awake", "base.BeforeEnable", "sub.OnEnable"}));

    g_calls.clear();
    auto& sleeping = scene.CreateObject("b");
    sleeping.SetActive(false);
    // The object is already inactive, so the component is not awoken here, and destroying it owes
    // it no OnDisable or OnDestroy.
    sleeping.AddComponent<CarelessSubclass>();
    scene.Destroy(sleeping);
    Frame();
    // Only the first one starts; the inactive one, never awoken, gets no step at all.
    EXPECT_EQ(g_calls, (Calls{"base.BeforeStart", "sub.Start"}));
}

TEST_F(LifecycleTest, AComponentItsBaseRefusesInBeforeAwakeGetsNoFurtherHook) {
    auto& object = scene.CreateObject("a");
    {
        auto scope = scene.Construct();
        // The scope puts off BeforeAwake until refuse is set; without it, the check would have run
        // inside AddComponent.
        object.AddComponent<CarelessSubclass>().refuse = true;
    }
    Frame();
    // Switching the object afterwards would bring OnDisable or OnEnable to light if the refused
    // component were still attached.
    object.SetActive(false);
    object.SetActive(true);
    Frame();
    EXPECT_EQ(g_calls, (Calls{"base.BeforeAwake"}));
    EXPECT_TRUE(object.components().empty());
    EXPECT_FALSE(object.destroyRequested()) << "the component goes, not its object";
}
