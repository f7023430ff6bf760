/*
 * Exercises the singleton base under four lookup policies: find an active instance, find an
 * inactive one too, make one when missing, or build one from a prefab. The fixture supplies a
 * current scene, which Instance() searches without being handed one, and a prefab that counts its
 * builds. The test types record set-ups and Awake calls, so the tests can tell a repeated lookup
 * from a repeated set-up. Removal is checked only after a frame has been stepped. Tests that make
 * another scene current hand the role back to the fixture's scene before they end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/SceneSingleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/LogCapture.h"

namespace ks = Korvel::Helper::Singleton;

namespace {

// One type per policy. Each overrides every hook the base keeps its place around, never
// calls the base, counts its set-ups and asks for the instance from its Awake.
template <ks::SingletonPolicy Policy, int Tag>
struct Thing : ks::SceneSingleton<Thing<Policy, Tag>, Policy> {
    // The same text is the name the fixture registers its prefab under and the name expected of an
    // object made by the creating policy.
    static constexpr const char* TypeName = "Thing";
    int awakes = 0;
    int found = 0;
    Thing* seenInAwake = nullptr;
    void Awake() override {
        ++awakes;
        // For the making and building policies this call comes while the outer Instance() is still
        // at work, so it must return this object and not start a second one.
        seenInAwake = Thing::Instance();
    }
    void OnEnable() override {}
    void OnDisable() override {}
    void OnDestroy() override {}
    void OnInstanceFound() override { ++found; }
};
using Found = Thing<ks::FindInScene, 0>;
using FoundOrInactive = Thing<ks::FindInSceneOrInactive, 1>;
using Made = Thing<ks::CreateWhenMissing, 2>;
using Prefab = Thing<ks::FromPrefab, 3>;

class SceneSingletonTest : public ::testing::Test {
protected:
    SceneSingletonTest() {
        scene.MakeCurrent();
        scene.RegisterPrefab("Thing", [this](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
            ++prefabsBuilt;
            auto& root = s.CreateObject("Thing(Clone)", parent);
            // The component sits on a child, so a built instance is named "Body", not
            // "Thing(Clone)".
            root.CreateChild("Body").AddComponent<Prefab>();
            return root;
        });
        // An empty scene to load: whatever is found after the load must have survived it.
        scene.RegisterSceneBuilder("Next", [](engine::Scene&) {});
    }
    void Frame() { scene.Step(engine::Time::FixedDeltaTime); }
    template <class T>
    T& Add(const std::string& name) {
        return scene.CreateObject(name).AddComponent<T>();
    }
    engine::Scene scene;
    int prefabsBuilt = 0;
};

template <class T>
class EveryPolicy : public SceneSingletonTest {};
using Policies = ::testing::Types<Found, FoundOrInactive, Made, Prefab>;
// Each typed test below runs once per listed type, so its expectations must hold under all four
// policies.
TYPED_TEST_SUITE(EveryPolicy, Policies);

}  // namespace

TYPED_TEST(EveryPolicy, ASecondInstanceRemovesItsComponentBeforeItsAwakeAndTheFirstStays) {
    LogCapture log;
    auto& first = this->template Add<TypeParam>("first");
    EXPECT_TRUE(TypeParam::IsInitialized()) << "takes its place at creation, without calling the base";
    EXPECT_EQ(first.seenInAwake, &first);
    auto& secondObject = this->scene.CreateObject("second");
    auto& second = secondObject.template AddComponent<TypeParam>();
    // Read before the frame is stepped: the component is removed by then and the reference must
    // not be used again.
    EXPECT_EQ(second.awakes, 0);
    this->Frame();
    EXPECT_EQ(TypeParam::Instance(), &first);
    EXPECT_EQ(secondObject.template GetComponent<TypeParam>(), nullptr);
    EXPECT_FALSE(secondObject.destroyRequested()) << "the component goes, not its object";
    EXPECT_EQ(log.Count("[Singleton] trying to instantiate a second instance of singleton class."), 1);
    EXPECT_EQ(log.errors.size(), 1u);
    // Instance() has run twice by now, in the first's Awake and just above, yet the set-up count
    // stays 1.
    EXPECT_EQ(first.found, 1) << "set up once, by the first Instance()";
    EXPECT_EQ(this->prefabsBuilt, 0) << "nothing is built while the scene has one";
}

TYPED_TEST(EveryPolicy, AnInstanceMadeAfterTheFirstIsDestroyedTakesThePlace) {
    auto& first = this->template Add<TypeParam>("first");
    EXPECT_EQ(TypeParam::Instance(), &first);
    this->scene.Destroy(first.gameObject());
    this->Frame();
    EXPECT_FALSE(TypeParam::IsInitialized()) << "released although OnDestroy does not call the base";
    // Instance() is not called between the destruction and this line, because under the prefab
    // policy it would build an instance of its own.
    auto& next = this->template Add<TypeParam>("next");
    EXPECT_EQ(TypeParam::Instance(), &next);
}

// What Instance() gives when the scene has none, and again once that one is destroyed.
TEST_F(SceneSingletonTest, EachPolicyFindsMakesOrBuildsAndSaysWhatADestroyedInstanceLeaves) {
    LogCapture log;
    EXPECT_EQ(Found::Instance(), nullptr);
    EXPECT_EQ(FoundOrInactive::Instance(), nullptr);

    Made* made = Made::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Thing");
    EXPECT_EQ(made->seenInAwake, made) << "a call from its own Awake returns it, not a second one";
    EXPECT_EQ(made->found, 1);
    scene.LoadScene("Next");
    EXPECT_EQ(Made::Instance(), made) << "what it makes survives scene loads";

    Prefab* built = Prefab::Instance();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(prefabsBuilt, 1);
    EXPECT_EQ(built->name(), "Body");
    EXPECT_EQ(built->seenInAwake, built);
    EXPECT_EQ(built->found, 1);

    scene.Destroy(made->gameObject());
    scene.Destroy(built->gameObject());
    Frame();
    EXPECT_EQ(Made::Instance(), nullptr) << "a made instance, once destroyed, is not made again";
    Prefab* rebuilt = Prefab::Instance();
    ASSERT_NE(rebuilt, nullptr) << "a prefab instance is built again";
    EXPECT_EQ(prefabsBuilt, 2);
    EXPECT_EQ(rebuilt->found, 1);
    // Covers the whole test: the null results above are ordinary answers and log no error.
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(SceneSingletonTest, FindingSkipsInactiveObjectsOnlyWhereThePolicySaysAndAMissDoesNotStick) {
    auto& sleeping = scene.CreateObject("sleeping");
    // Switched off before the components are added, so that neither Awake runs yet.
    sleeping.SetActive(false);
    auto& active = sleeping.AddComponent<Found>();
    auto& foundOrInactive = sleeping.AddComponent<FoundOrInactive>();
    EXPECT_EQ(Found::Instance(), nullptr);
    EXPECT_EQ(FoundOrInactive::Instance(), &foundOrInactive);
    EXPECT_EQ(foundOrInactive.found, 1) << "set up on first use, before its Awake";
    EXPECT_EQ(foundOrInactive.awakes, 0);
    sleeping.SetActive(true);
    EXPECT_EQ(Found::Instance(), &active) << "found once it is there";
    EXPECT_EQ(FoundOrInactive::Instance(), &foundOrInactive);
    // Activation runs the Awake, which asks for the instance again, but the set-up is not
    // repeated.
    EXPECT_EQ(foundOrInactive.found, 1);
}

TEST_F(SceneSingletonTest, APrefabInstanceLooksAgainOnceDisabledAndAMissingPrefabReadsNone) {
    Prefab* built = Prefab::Instance();
    ASSERT_NE(built, nullptr);
    built->gameObject().SetActive(false);
    EXPECT_FALSE(Prefab::IsInitialized());
    EXPECT_EQ(Prefab::Instance(), built) << "found again, inactive as it is";
    // Disabling gave up the place, so finding the same object again is a second set-up: 1 from the
    // build, 2 now, with no new build.
    EXPECT_EQ(built->found, 2);
    EXPECT_EQ(prefabsBuilt, 1);

    // No prefab is registered in this scene, and the instance in the fixture's scene is out of
    // reach from here.
    engine::Scene bare;
    bare.MakeCurrent();
    LogCapture log;
    EXPECT_EQ(Prefab::Instance(), nullptr);
    EXPECT_EQ(log.errors.size(), 1u) << "the missing prefab is logged";
    // Must come before the end of the block, where the bare scene is destroyed while the fixture's
    // scene lives on.
    scene.MakeCurrent();
}

// A miss is remembered (the scene is not walked again) only until a T can be found: each
// way a T comes into reach ends it.
TEST_F(SceneSingletonTest, AMissLastsUntilATIsAddedActivatedOrMovedIntoReach) {
    struct Case {
        const char* what;
        std::function<Found*(engine::Scene&)> bringIntoReach;
    };
    const std::vector<Case> cases = {
        {"added to an active object",
         [](engine::Scene& s) { return &s.CreateObject("t").AddComponent<Found>(); }},
        {"added inside a construction scope, before its Awake",
         [](engine::Scene& s) {
             // The scope stays open until the lambda returns, so the lookup below happens before
             // the Awake.
             auto scope = s.Construct();
             Found& t = s.CreateObject("t").AddComponent<Found>();
             EXPECT_EQ(Found::Instance(), &t);
             return &t;
         }},
        {"its object activated",
         [](engine::Scene& s) {
             auto& o = s.CreateObject("t");
             o.SetActive(false);
             Found& t = o.AddComponent<Found>();
             // Asked again after the component is added, so the miss is remembered anew and only
             // the activation can end it.
             EXPECT_EQ(Found::Instance(), nullptr);
             o.SetActive(true);
             return &t;
         }},
        {"moved from an inactive parent to an active one",
         [](engine::Scene& s) {
             auto& off = s.CreateObject("off");
             off.SetActive(false);
             auto& o = off.CreateChild("t");
             // The child itself is active; only its parent keeps it out of reach, so changing the
             // parent is enough.
             Found& t = o.AddComponent<Found>();
             EXPECT_EQ(Found::Instance(), nullptr);
             o.SetParent(nullptr);
             return &t;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, since a component left from the case before would be found
        // and there would be no miss to test.
        engine::Scene fresh;
        fresh.MakeCurrent();
        EXPECT_EQ(Found::Instance(), nullptr);
        EXPECT_EQ(Found::Instance(), nullptr) << "the miss, remembered";
        Found* t = c.bringIntoReach(fresh);
        EXPECT_EQ(Found::Instance(), t);
        // Still 1 in the case that already looked the instance up inside its lambda.
        EXPECT_EQ(t->found, 1);
    }
    scene.MakeCurrent();
}
