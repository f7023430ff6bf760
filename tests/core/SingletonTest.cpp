/*
 * Covers two singleton bases: one that only registers or finds a component, and one that can also
 * build it from a prefab. Tests create components in a scene, step a frame so that requested
 * removals happen, and then compare Instance() with IsInitialized(), which reports whether one is
 * registered without searching. The test types override the hooks without calling the base, so the
 * bookkeeping must not depend on such calls.
 */
#include <gtest/gtest.h>

#include "core/Singleton.h"
#include "core/SingletonResurces.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/LogCapture.h"

using Korvel::Helper::Singleton::Singleton;
using Korvel::Helper::Singleton::SingletonResurces;

namespace {

// Overrides the hooks the base registers around and never calls the base.
struct Manager : Singleton<Manager> {
    int awakes = 0;
    int destroys = 0;
    void Awake() override { ++awakes; }
    void OnDestroy() override { ++destroys; }
};

// Its own OnDisable does not call the base, yet the tests below expect disabling to release the
// instance.
struct Bubble : SingletonResurces<Bubble> {
    static constexpr const char* TypeName = "Bubble";
    int disables = 0;
    void OnDisable() override { ++disables; }
    void OnDestroy() override {}
};

class SingletonTest : public ::testing::Test {
protected:
    SingletonTest() { scene.MakeCurrent(); }
    void Frame() { scene.Step(engine::Time::FixedDeltaTime); }
    engine::Scene scene;
};

}  // namespace

TEST_F(SingletonTest, SecondInstanceRemovesItselfWithOneErrorAndTheFirstStays) {
    LogCapture log;
    auto& first = scene.CreateObject("first").AddComponent<Manager>();
    auto& secondObject = scene.CreateObject("second");
    secondObject.AddComponent<Manager>();
    // The duplicate's removal is complete only after this frame.
    Frame();
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(secondObject.GetComponent<Manager>(), nullptr);  // the component went, not its object
    EXPECT_FALSE(secondObject.destroyRequested());
    EXPECT_EQ(log.Count("[Singleton] trying to instantiate a second instance of singleton class."), 1);
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(SingletonTest, InstanceFindsTheActiveComponentAndStaysNoneAfterItIsDestroyed) {
    EXPECT_FALSE(Manager::IsInitialized());
    auto& object = scene.CreateObject("manager");
    {
        // While the scope is open the new component is not awoken and so has not registered. It
        // ends with the block, before the checks that follow.
        auto scope = scene.Construct();  // not awoken yet: Instance must search
        object.AddComponent<Manager>();
        EXPECT_EQ(Manager::Instance(), object.GetComponent<Manager>());
    }
    EXPECT_TRUE(Manager::IsInitialized());
    scene.Destroy(object);
    Frame();
    // This base has nothing to build from, so once the only component is gone the answer stays
    // none.
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::IsInitialized());
}

TEST_F(SingletonTest, ResourceSingletonIsBuiltFromItsPrefabWhenTheSceneHasNone) {
    int built = 0;
    scene.RegisterPrefab("Bubble", [&built](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
        ++built;
        auto& o = s.CreateObject("Bubble(Clone)", parent);
        // Set while the prefab is being built, so the flag is in place before the scene load
        // further down.
        o.AddComponent<Bubble>().dontDestory = true;
        return o;
    });
    scene.RegisterSceneBuilder("Next", [](engine::Scene&) {});
    Bubble* bubble = Bubble::Instance();
    ASSERT_NE(bubble, nullptr);
    EXPECT_EQ(built, 1);
    // The builder named the object "Bubble(Clone)"; taking it as the instance renames it to
    // TypeName.
    EXPECT_EQ(bubble->name(), "Bubble");
    EXPECT_EQ(Bubble::Instance(), bubble);
    scene.LoadScene("Next");  // dontDestory keeps it
    EXPECT_EQ(Bubble::Instance(), bubble);
    EXPECT_EQ(built, 1);
}

TEST_F(SingletonTest, ResourceSingletonFindsAnInactiveOneAndSearchesAgainAfterDisable) {
    LogCapture log;
    auto& object = scene.CreateObject("authored");
    object.AddComponent<Bubble>();
    // The component was added while the object was active. Switching it off releases the
    // registration, so the next call has to search, inactive objects included.
    object.SetActive(false);
    EXPECT_EQ(Bubble::Instance(), object.GetComponent<Bubble>());
    // An instance found in the scene is renamed just like a built one.
    EXPECT_EQ(object.name(), "Bubble");

    object.SetActive(true);
    object.SetActive(false);  // disabling forgets the instance
    EXPECT_FALSE(Bubble::IsInitialized());
    scene.Destroy(object);
    Frame();
    EXPECT_EQ(Bubble::Instance(), nullptr);  // no prefab registered: none, and the error logged
    EXPECT_FALSE(log.errors.empty());
}

TEST_F(SingletonTest, RegistrationNeedsNoCallToTheBaseAndASecondInstanceIsNeverAwoken) {
    LogCapture log;
    auto& first = scene.CreateObject("first").AddComponent<Manager>();
    EXPECT_TRUE(Manager::IsInitialized()) << "registered at creation, before any Instance()";
    auto& secondObject = scene.CreateObject("second");
    auto& second = secondObject.AddComponent<Manager>();
    EXPECT_EQ(second.awakes, 0) << "a second instance does not run its Awake";
    Frame();
    EXPECT_EQ(first.awakes, 1);
    EXPECT_EQ(Manager::Instance(), &first);
    EXPECT_EQ(log.errors.size(), 1u);

    // Destroys only the component, not its object, and the place must be released in that case
    // too.
    scene.Destroy(first);
    Frame();
    EXPECT_FALSE(Manager::IsInitialized()) << "released although OnDestroy does not call the base";
}
