/*
 * Compares the nearest and within-radius queries of the physics system with a plain search over
 * the colliders, then pins down when those queries notice changes. The fixture creates objects in
 * a scene and keeps their colliders in creation order, which is also the order that settles equal
 * distances. Most tests place colliders, run a physics step and then query, because moved and new
 * colliders are found from the step's snapshot, while removals count at once.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsSystem.h"

using namespace engine;

namespace {

class DistanceQueryTest : public ::testing::Test {
protected:
    Scene scene;
    // Bound to the scene, so the scene has to be declared above it and be constructed first.
    PhysicsSystem& physics = PhysicsSystem::Of(scene);
    // Indexed by creation order. Entries stay after an object is destroyed, which keeps later
    // indexes stable, but such a pointer must not be followed once the object is freed.
    std::vector<Collider2D*> all;

    template <class Shape>
    Shape& Place(Vec2 at, int layer) {
        GameObject& o = scene.CreateObject("o" + std::to_string(all.size()));
        o.transform().localPosition = at;
        o.layer = layer;
        auto& c = o.AddComponent<Shape>();
        // The helpers below reach the object they have just made through the last entry, so this
        // must happen before Place returns.
        all.push_back(&c);
        return c;
    }
    GameObject& Circle(Vec2 at, float radius, int layer) {
        Place<CircleCollider2D>(at, layer).radius = radius;
        return all.back()->gameObject();
    }
    GameObject& Box(Vec2 at, Vec2 size, float degrees, int layer) {
        Place<BoxCollider2D>(at, layer).size = size;
        all.back()->transform().localRotation = degrees;
        return all.back()->gameObject();
    }
    void Step() { scene.Step(Time::FixedDeltaTime); }

    // What a query must find, by looking at every collider.
    std::vector<ColliderDistance> BruteWithin(Vec2 p, float radius, uint32_t mask, const GameObject* excluding) const {
        std::vector<ColliderDistance> out;
        for (Collider2D* c : all)
            if ((PhysicsLayers::MaskOf(c->gameObject().layer) & mask) && &c->gameObject() != excluding) {
                // Uses the collider's shape as it is now, not as of the last step, so the
                // comparison holds only while nothing has moved since stepping.
                const float d = c->WorldShape().Distance(p);
                if (d <= radius) out.push_back({c, d});
            }
        // The sort must be stable: equal distances keep creation order, which is the tie rule
        // expected of the queries.
        std::stable_sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
        return out;
    }
};

TEST_F(DistanceQueryTest, FindsWhatLookingAtEveryColliderFinds) {
    // Two dense clusters, a sparse spread, turned boxes and one collider over most of the field.
    Random random(5);
    // Layers cycle through 0, 1 and 2 here, the sparse circles use 1 and 2, and the large box
    // alone is on 3, so the random masks select different subsets.
    for (int i = 0; i < 150; ++i) Circle({random.Range(-3.f, -1.f), random.Range(0.f, 2.f)}, 0.3f, i % 3);
    for (int i = 0; i < 100; ++i) Circle({random.Range(-40.f, 40.f), random.Range(-25.f, 25.f)}, 0.5f, 1 + i % 2);
    for (int i = 0; i < 40; ++i)
        Box({random.Range(10.f, 12.f), random.Range(-2.f, 2.f)}, {1.f, 0.4f}, random.Range(0.f, 360.f), i % 3);
    Box({0, 0}, {60, 3}, 10, 3);
    Step();

    std::vector<ColliderDistance> found;
    // Every tenth point may lie up to 500 units out on each axis, far beyond the colliders, to
    // cover searches starting from empty space.
    for (int q = 0; q < 300; ++q) {
        const Vec2 p = q % 10 == 0 ? Vec2{random.Range(-500.f, 500.f), random.Range(-500.f, 500.f)}
                                   : Vec2{random.Range(-45.f, 45.f), random.Range(-30.f, 30.f)};
        // Integer ranges leave out the upper end, as the index below also relies on, so the mask
        // runs from 1 to 15 and is not zero.
        const uint32_t mask = 1u + static_cast<uint32_t>(random.Range(0, 15));
        const GameObject* excluding = &all[static_cast<size_t>(random.Range(0, static_cast<int>(all.size())))]->gameObject();
        // Every third query is limited to 2 units, which lets some find nothing and reach the
        // empty branch below.
        const float maxDistance = q % 3 == 0 ? 2.f : std::numeric_limits<float>::infinity();
        SCOPED_TRACE("query " + std::to_string(q));

        // With an infinite limit each finite distance passes, so the first entry of the sorted
        // list is the true nearest.
        const auto expected = BruteWithin(p, maxDistance, mask, excluding);
        const ColliderDistance nearest = physics.Nearest(p, mask, excluding, maxDistance);
        if (expected.empty()) {
            EXPECT_FALSE(nearest);
        } else {
            ASSERT_TRUE(nearest);
            EXPECT_EQ(nearest.collider, expected.front().collider);
            // Compared exactly rather than within a tolerance, so the query must arrive at the
            // same float as the shape's own distance.
            EXPECT_EQ(nearest.distance, expected.front().distance);
        }

        const float radius = random.Range(0.f, 6.f);
        // The same vector serves all the queries, so results left over from an earlier one would
        // break the size check.
        physics.Within(p, radius, mask, found, excluding);
        const auto within = BruteWithin(p, radius, mask, excluding);
        ASSERT_EQ(found.size(), within.size());
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].collider, within[i].collider);
            EXPECT_EQ(found[i].distance, within[i].distance);
        }
    }
}

// The moved circle starts 0.5 from the origin and ends 9.5 away, while the other stays at 2.5. The
// answer changes only after a step, and changes back through SyncTransforms without one.
TEST_F(DistanceQueryTest, SeesThePlacesOfTheLastPhysicsStepUntilSynced) {
    GameObject& near = Circle({1, 0}, 0.5f, 1);
    Circle({3, 0}, 0.5f, 1);
    EXPECT_EQ(physics.Nearest({0, 0}, PhysicsLayers::MaskOf(1)).collider, all[0]);  // first query builds
    near.transform().localPosition = {10, 0};
    EXPECT_EQ(physics.Nearest({0, 0}, PhysicsLayers::MaskOf(1)).collider, all[0]);
    EXPECT_FLOAT_EQ(physics.Nearest({0, 0}, PhysicsLayers::MaskOf(1)).distance, 0.5f);
    Step();
    EXPECT_EQ(physics.Nearest({0, 0}, PhysicsLayers::MaskOf(1)).collider, all[1]);
    near.transform().localPosition = {1, 0};
    physics.SyncTransforms();
    EXPECT_EQ(physics.Nearest({0, 0}, PhysicsLayers::MaskOf(1)).collider, all[0]);
}

// Deactivating, changing layer and destroying each hide a collider without a step, whereas the
// circle added later stays unseen until one has run.
TEST_F(DistanceQueryTest, LeavesOutAtOnceWhatLeftAndFindsNewcomersAfterTheStep) {
    GameObject& first = Circle({1, 0}, 0.5f, 1);
    GameObject& second = Circle({2, 0}, 0.5f, 1);
    GameObject& third = Circle({3, 0}, 0.5f, 1);
    Step();
    const uint32_t mask = PhysicsLayers::MaskOf(1);
    std::vector<ColliderDistance> found;

    first.SetActive(false);
    EXPECT_EQ(physics.Nearest({0, 0}, mask).collider, all[1]);
    second.layer = 2;
    EXPECT_EQ(physics.Nearest({0, 0}, mask).collider, all[2]);
    scene.Destroy(third);
    EXPECT_FALSE(physics.Nearest({0, 0}, mask));
    physics.Within({0, 0}, 100, mask, found);
    EXPECT_TRUE(found.empty());
    scene.Step(0);  // frees the destroyed one; no physics step

    Circle({5, 0}, 0.5f, 1);
    EXPECT_FALSE(physics.Nearest({0, 0}, mask));
    Step();
    EXPECT_EQ(physics.Nearest({0, 0}, mask).collider, all[3]);
    // The second circle was only moved to another layer, so it is still found under that layer's
    // mask.
    EXPECT_EQ(physics.Nearest({0, 0}, PhysicsLayers::MaskOf(2)).collider, all[1]);
}

TEST_F(DistanceQueryTest, EqualDistancesGoToTheColliderEnabledFirstAndTheAskerIsLeftOut) {
    GameObject& asker = Circle({0, 0}, 0.5f, 1);
    Circle({2, 0}, 0.5f, 1);
    Circle({-2, 0}, 0.5f, 1);
    Circle({0, 2}, 0.5f, 1);
    Step();
    const uint32_t mask = PhysicsLayers::MaskOf(1);
    EXPECT_EQ(physics.Nearest({0, 0}, mask).collider, all[0]);
    const ColliderDistance other = physics.Nearest({0, 0}, mask, &asker);
    EXPECT_EQ(other.collider, all[1]);
    EXPECT_FLOAT_EQ(other.distance, 1.5f);
    std::vector<ColliderDistance> found;
    physics.Within({0, 0}, 1.5f, mask, found, &asker);  // touching counts
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].collider, all[1]);
    EXPECT_EQ(found[1].collider, all[2]);
    EXPECT_EQ(found[2].collider, all[3]);
}

TEST_F(DistanceQueryTest, UnusableQueriesFindNothing) {
    // Starts with a stale entry, to show that Within clears its output even when there are no
    // colliders.
    std::vector<ColliderDistance> found{{nullptr, 1}};
    EXPECT_FALSE(physics.Nearest({0, 0}, PhysicsLayers::AllLayers));  // no colliders at all
    physics.Within({0, 0}, 5, PhysicsLayers::AllLayers, found);
    EXPECT_TRUE(found.empty());
    Circle({1, 0}, 0.5f, 1);
    Step();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_FALSE(physics.Nearest({nan, 0}, PhysicsLayers::AllLayers));
    EXPECT_FALSE(physics.Nearest({0, inf}, PhysicsLayers::AllLayers));
    EXPECT_FALSE(physics.Nearest({0, 0}, PhysicsLayers::AllLayers, nullptr, -1));
    EXPECT_FALSE(physics.Nearest({0, 0}, PhysicsLayers::MaskOf(2)));
    EXPECT_FALSE(physics.Nearest({0, 0}, 0));
    // An infinite radius finds nothing here, although Nearest accepts an infinite maximum
    // distance.
    for (float radius : {-1.f, nan, inf}) {
        physics.Within({0, 0}, radius, PhysicsLayers::AllLayers, found);
        EXPECT_TRUE(found.empty()) << radius;
    }
}

}  // namespace
