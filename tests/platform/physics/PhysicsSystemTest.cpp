/*
 * Runs trigger contacts and collider queries on a real Scene. A test places objects that carry a
 * collider and a Contacts recorder, steps the scene, and compares the recorded names in order.
 * Contacts are found only during a step, so a parting or a layer change needs a step of its own
 * before the next entering can count. Queries need no step: they see moves, disabling and
 * destruction at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestLayers.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/CaseName.h"

using namespace engine;

namespace {

// Records the names of the objects it was told it touched.
struct Contacts : Component {
    std::vector<std::string> touched;
    // Optional hook that lets a test destroy objects while contacts are still being handed out.
    std::function<void(Collider2D&)> onEnter;
    void OnTriggerEnter2D(Collider2D& other) override {
        // Recorded before the hook runs, because the hook may destroy this very object.
        touched.push_back(other.gameObject().name());
        if (onEnter) onEnter(other);
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    // Safe to use physics here: members are initialised before the constructor body runs.
    PhysicsTest() { TestLayers::Apply(physics.layerMatrix()); }

    // Must stay declared above physics, which is looked up from it during initialisation.
    Scene scene;
    PhysicsSystem& physics = PhysicsSystem::Of(scene);

    GameObject& Circle(const std::string& name, Vec2 at, float radius = 0.5f, bool trigger = true, int layer = 0) {
        GameObject& o = scene.CreateObject(name);
        o.transform().localPosition = at;
        o.layer = layer;
        auto& c = o.AddComponent<CircleCollider2D>();
        c.radius = radius;
        c.isTrigger = trigger;
        o.AddComponent<Contacts>();
        return o;
    }
    GameObject& Box(const std::string& name, Vec2 at, Vec2 size, int layer = 0) {
        GameObject& o = scene.CreateObject(name);
        o.transform().localPosition = at;
        o.layer = layer;
        o.AddComponent<BoxCollider2D>().size = size;
        o.AddComponent<Contacts>();
        return o;
    }
    // Reads the first Contacts of an object; a second one has to be reached through its own
    // reference. The result dies with the object, so tests that destroy objects keep their record
    // outside.
    static std::vector<std::string>& Touched(GameObject& o) { return o.GetComponent<Contacts>()->touched; }
    static void MoveTo(GameObject& o, Vec2 at) { o.transform().localPosition = at; }
    void Step() { scene.Step(Time::FixedDeltaTime); }  // one frame, one physics step
    using Names = std::vector<std::string>;
};

TEST_F(PhysicsTest, EnterIsToldOnceToBothSidesAndAgainAfterParting) {
    GameObject& arrow = Circle("Arrow", {0, 0});
    GameObject& enemy = Circle("Enemy", {5, 0}, 0.5f, false);
    Step();
    EXPECT_TRUE(Touched(arrow).empty());
    // 0.9 between the centres is less than the two radii together, 1.0. Only Arrow is a trigger,
    // and one trigger is enough for both sides to be told.
    MoveTo(enemy, {0.9f, 0});
    Step();
    EXPECT_EQ(Touched(arrow), Names{"Enemy"});
    EXPECT_EQ(Touched(enemy), Names{"Arrow"});
    MoveTo(enemy, {0.5f, 0});  // still touching: no new contact
    Step();
    Step();
    EXPECT_EQ(Touched(arrow).size(), 1u);
    MoveTo(enemy, {3, 0});
    // This step sees the pair apart. Without it the move back would look like one unbroken contact
    // and add no second entry.
    Step();
    MoveTo(enemy, {0, 0});
    Step();
    EXPECT_EQ(Touched(arrow), (Names{"Enemy", "Enemy"}));
}

TEST_F(PhysicsTest, TwoSolidCollidersReportNothing) {
    GameObject& a = Circle("A", {0, 0}, 0.5f, false);
    Circle("B", {0.5f, 0}, 0.5f, false);
    // T is 0.9 from A but 1.4 from B, against a reach of 1.0. A's contact with T shows that A does
    // report, so B's absence from its list comes from both being solid.
    GameObject& trigger = Circle("T", {-0.9f, 0});  // reaches A, not B
    Step();
    EXPECT_EQ(Touched(a), Names{"T"});
    EXPECT_EQ(Touched(trigger), Names{"A"});
}

TEST_F(PhysicsTest, ContactsInOneStepComeInEnablingOrder) {
    GameObject& hero = Circle("Hero", {0, 0}, 1);
    Circle("E1", {0.5f, 0});
    Circle("E2", {-0.5f, 0});
    GameObject& e3 = Circle("E3", {0, 0.5f});
    Step();
    // The order follows when the colliders were enabled, not where they are.
    EXPECT_EQ(Touched(hero), (Names{"E1", "E2", "E3"}));
    EXPECT_EQ(Touched(e3), (Names{"Hero", "E1", "E2"}));  // E3 overlaps E1 and E2 too: all are triggers
}

struct LayerCase {
    int a, b;
    bool touch;
};

// Takes the parameter through WithParamInterface because PhysicsTest already derives from Test;
// TestWithParam would bring in a second Test base.
class LayerContacts : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerContacts, FollowTheMatrix) {
    // As a battle might set it: melee enemies do not touch each other.
    physics.layerMatrix().SetCollision(TestLayers::EnemyMellie, TestLayers::EnemyMellie, false);
    const LayerCase c = GetParam();
    GameObject& a = Circle("A", {0, 0}, 0.5f, true, c.a);
    Circle("B", {0.5f, 0}, 0.5f, true, c.b);
    Step();
    // The circles always overlap, 0.5 apart with a reach of 1.0, and both are triggers, so the
    // layers alone decide the outcome.
    EXPECT_EQ(!Touched(a).empty(), c.touch) << c.a << " with " << c.b;
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerContacts,
                         ::testing::Values(LayerCase{PhysicsLayers::Default, PhysicsLayers::Default, true},
                                           LayerCase{TestLayers::FriendMellie, TestLayers::EnemyMellie, true},
                                           LayerCase{TestLayers::EnemyMellie, TestLayers::EnemyMellie, false},
                                           LayerCase{TestLayers::EnemyRange, TestLayers::EnemyMellie, true},
                                           LayerCase{TestLayers::Off, TestLayers::FriendMellie, false},
                                           LayerCase{TestLayers::Off, TestLayers::Off, false},
                                           LayerCase{PhysicsLayers::Default, 40, false},  // no such layer
                                           LayerCase{-1, PhysicsLayers::Default, false}),
                         [](const auto& info) {
                             // gtest accepts only letters, digits and underscores in these names,
                             // while this text has spaces and, for layer -1, a minus sign.
                             return support::CaseName(info.index, "layer " + std::to_string(info.param.a) +
                                                                      " with " +
                                                                      std::to_string(info.param.b));
                         });

TEST_F(PhysicsTest, MovingToALayerThatDoesNotTouchEndsTheContact) {
    GameObject& hero = Circle("Hero", {0, 0}, 0.5f, true, TestLayers::FriendMellie);
    GameObject& enemy = Circle("Enemy", {0.5f, 0}, 0.5f, true, TestLayers::EnemyMellie);
    Step();
    enemy.layer = TestLayers::Off;  // died
    // Nothing has moved, yet the pair ends here because the step reads the current layer. That
    // makes the return to EnemyMellie a new entering.
    Step();
    enemy.layer = TestLayers::EnemyMellie;  // born again in place
    Step();
    EXPECT_EQ(Touched(hero), (Names{"Enemy", "Enemy"}));
}

TEST_F(PhysicsTest, DisabledCollidersAndInactiveObjectsAreLeftOut) {
    GameObject& a = Circle("A", {0, 0});
    GameObject& b = Circle("B", {0.5f, 0});
    GameObject& c = Circle("C", {-0.5f, 0});
    b.GetComponent<CircleCollider2D>()->SetEnabled(false);
    c.SetActive(false);
    Step();
    EXPECT_TRUE(Touched(a).empty());
    // The point lies in B's circle, which spans 0 to 1, and outside A's, which ends at 0.5. Null
    // therefore means that B is hidden from queries too.
    EXPECT_EQ(physics.OverlapPoint({0.9f, 0}), nullptr);
    EXPECT_EQ(physics.colliderCount(), 1u);
    // Enabled again while overlapping: that is an entering.
    b.GetComponent<CircleCollider2D>()->SetEnabled(true);
    c.SetActive(true);
    Step();
    EXPECT_EQ(Touched(a), (Names{"B", "C"}));
}

TEST_F(PhysicsTest, DisabledComponentsAreNotTold) {
    GameObject& a = Circle("A", {0, 0});
    Circle("B", {0.5f, 0});
    a.GetComponent<Contacts>()->SetEnabled(false);
    // Same object, same collider: only the enabled one of its two recorders is called.
    auto& listening = a.AddComponent<Contacts>();
    Step();
    EXPECT_TRUE(Touched(a).empty());
    EXPECT_EQ(listening.touched, Names{"B"});
}

TEST_F(PhysicsTest, DestroyedInAHandlerGetsNoFurtherContactsThatStep) {
    GameObject& arrow = Circle("Arrow", {0, 0}, 1);
    GameObject& e1 = Circle("E1", {0.5f, 0}, 0.5f, false);
    GameObject& e2 = Circle("E2", {-0.5f, 0}, 0.5f, false);
    Names told;  // the objects are freed at the end of the frame: keep the record here
    for (GameObject* o : {&arrow, &e1, &e2})
        o->GetComponent<Contacts>()->onEnter = [&told, o](Collider2D& other) {
            told.push_back(o->name() + "<" + other.gameObject().name());
        };
    // Replaces the recorder the loop gave Arrow. Arrow's side is told first, so destroying it here
    // cancels both E1's half of this pair and the whole pair with E2.
    arrow.GetComponent<Contacts>()->onEnter = [&](Collider2D& other) {
        told.push_back("Arrow<" + other.gameObject().name());
        scene.Destroy(arrow);  // an arrow hits the first only
    };
    Step();
    EXPECT_EQ(told, Names{"Arrow<E1"}) << "E1 is not told of an arrow that was gone, E2 not at all";
    EXPECT_EQ(physics.colliderCount(), 2u);
}

TEST_F(PhysicsTest, HandlerDestroyingTheOtherSideStopsItsContacts) {
    GameObject& hero = Circle("Hero", {0, 0}, 1);
    GameObject& enemy = Circle("Enemy", {0.5f, 0});
    GameObject& shot = Circle("Shot", {0.6f, 0}, 0.1f);
    Names told;
    for (GameObject* o : {&enemy, &shot})
        o->GetComponent<Contacts>()->onEnter = [&told, o](Collider2D& other) {
            told.push_back(o->name() + "<" + other.gameObject().name());
        };
    hero.GetComponent<Contacts>()->onEnter = [&](Collider2D& other) {
        told.push_back("Hero<" + other.gameObject().name());
        scene.Destroy(other.gameObject());
    };
    // The pairs come up as Hero-Enemy, Hero-Shot, Enemy-Shot. Hero destroys the other side each
    // time before that side hears of it, so neither recorder above ever runs.
    Step();
    // Shot met Enemy too, but Enemy was destroyed before that pair's turn.
    EXPECT_EQ(told, (Names{"Hero<Enemy", "Hero<Shot"}));
    // All three circles covered this point at first; only Hero's is left to find.
    EXPECT_EQ(physics.OverlapPoint({0.6f, 0}), hero.GetComponent<CircleCollider2D>());
}

TEST_F(PhysicsTest, ContactsFollowMovementOfTheSamePhysicsStep) {
    struct Walker : Component {
        void FixedUpdate() override { transform().localPosition.x += 0.25f; }
    };
    GameObject& walker = Circle("Walker", {-1.5f, 0}, 0.5f);
    walker.AddComponent<Walker>();
    Box("Wall", {0, 0}, {1, 4});
    int steps = 0;
    // The limit of 10 keeps a contact that never comes from looping forever.
    while (Touched(walker).empty() && steps < 10) {
        Step();
        ++steps;
    }
    // x = -1.5 + 0.25 n touches the wall's side at -0.5 once n = 2 (x = -1.0).
    EXPECT_EQ(steps, 2);
}

TEST_F(PhysicsTest, ShapesFollowOffsetScaleAndTurnOfTheirObjects) {
    GameObject& parent = scene.CreateObject("Rig");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localScale = {2, 2, 1};
    GameObject& child = parent.CreateChild("Box");
    child.transform().localRotation = 90;
    auto& box = child.AddComponent<BoxCollider2D>();
    box.size = {2, 1};    // turned upright and doubled: 2 wide, 4 tall
    // The offset turns to (0, 1), doubles to (0, 2) and lands on the parent's (10, 0). The box
    // then spans x 9 to 11 and y 0 to 4, so the first two points below lie on its outline.
    box.offset = {1, 0};  // along the turned x axis: world (10, 2)
    EXPECT_TRUE(box.OverlapPoint({10, 4}));
    EXPECT_TRUE(box.OverlapPoint({11, 2}));
    EXPECT_FALSE(box.OverlapPoint({11.5f, 2}));
    EXPECT_FALSE(box.OverlapPoint({10, -0.5f}));
    GameObject& flipped = Circle("Flipped", {0, 0}, 0.5f);
    flipped.transform().localScale = {-3, 1, 1};  // facing left: the larger scale counts
    // The scale counts by its size without the sign: 0.5 x 3 = 1.5, which puts this point on the
    // outline. Taking the larger signed value, 1, would leave a radius of 0.5.
    EXPECT_TRUE(physics.OverlapPoint({-1.5f, 0}));
}

TEST_F(PhysicsTest, PointAndRayFindTheColliderNearestTheCamera) {
    GameObject& back = Box("Back", {0, 0}, {4, 4});
    GameObject& front = Circle("Front", {0, 0}, 1, true);
    GameObject& same = Circle("Same", {0, 0}, 1, true);
    back.transform().localPosition.z = 5;
    front.transform().localPosition.z = -1;
    same.transform().localPosition.z = -1;
    RaycastHit2D hit = physics.Raycast({0.5f, 0.5f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), &front) << "lowest z, then enabled first";
    EXPECT_EQ(hit.point, (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(hit.distance, 0);
    // 2.12 from the centre, so outside both circles and only in the box.
    EXPECT_EQ(&physics.OverlapPoint({1.5f, 1.5f})->gameObject(), &back);
    EXPECT_FALSE(physics.Raycast({3, 3}));
    EXPECT_EQ(&physics.OverlapPoint({0, 0}, PhysicsLayers::MaskOf(PhysicsLayers::Default))->gameObject(), &front);
    // Back stays on Default, so a mask without Off must skip the two nearer circles.
    front.layer = same.layer = TestLayers::Off;
    EXPECT_EQ(&physics.Raycast({0, 0}, ~PhysicsLayers::MaskOf(TestLayers::Off)).collider->gameObject(), &back);
    EXPECT_EQ(&physics.Raycast({0, 0}).collider->gameObject(), &front) << "queries ignore the contact matrix";
    // A stored hit reads as none once its collider is gone.
    scene.Destroy(front);
    // Destroy only marks the end; this step completes the frame in which Front is freed.
    Step();
    EXPECT_FALSE(hit);
}

TEST_F(PhysicsTest, OverlapCircleAllFindsExactlyTheTouchingColliders) {
    Circle("Near", {1.4f, 0}, 0.5f);
    Box("Corner", {1.5f, 1.5f}, {1, 1});  // its nearest corner (1, 1) is 1.41 away
    Box("Edge", {-1.4f, 0}, {1, 1});
    GameObject& gone = Circle("Gone", {0, 0}, 0.1f);
    Circle("Far", {0, 3}, 0.5f);
    gone.SetActive(false);
    std::vector<std::string> names;
    for (Collider2D* c : physics.OverlapCircleAll({0, 0}, 1)) names.push_back(c->gameObject().name());
    // Near is 1.4 away with a reach of 1.5, and Edge's side is 0.9 away. Far would need a reach of
    // 3, and Gone lies at the centre but is inactive. The comparison also fixes the order as that
    // of enabling.
    EXPECT_EQ(names, (Names{"Near", "Edge"}));
    EXPECT_TRUE(physics.OverlapCircleAll({0, 0}, 1, PhysicsLayers::MaskOf(TestLayers::Off)).empty());
}

TEST_F(PhysicsTest, DestroyedObjectLeavesTheQueriesAtOnce) {
    GameObject& a = Circle("A", {0, 0});
    scene.Destroy(a);
    // Asked before any step: the collider is gone although the object's frame has not ended.
    EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
    Step();
    EXPECT_EQ(physics.colliderCount(), 0u);
}

}  // namespace
