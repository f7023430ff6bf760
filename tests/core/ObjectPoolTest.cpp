/*
 * Checks a pool that makes a fixed batch of hidden copies and adds extras once all of them are
 * shown. A copy counts as free while it is hidden, so EmptyObject() reserves nothing: the caller
 * must call Show() before asking again, or it gets the same copy. The prefab builder counts its
 * calls, which tells reuse from building. Most tests never call Init(), because the first
 * EmptyObject() does that work.
 */
#include <gtest/gtest.h>

#include "core/ObjectPool.h"
#include "core/PooledObjectDefault.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/LogCapture.h"

using Korvel::Tool::ObjectPool::ObjectPool;
using Korvel::Tool::ObjectPool::PooledObjectDefault;

namespace {

class ObjectPoolTest : public ::testing::Test {
protected:
    ObjectPoolTest() {
        scene.MakeCurrent();
        // The builder captures the fixture to count builds, and the object it returns must already
        // carry the component the pool hands out.
        scene.RegisterPrefab("Stain", [this](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
            ++built;
            auto& o = s.CreateObject("Stain(Clone)", parent);
            o.AddComponent<PooledObjectDefault>();
            return o;
        });
        pool.parent = &scene.CreateObject("Stains");
        pool.template_ = "Stain";
        pool.lengthItems = 2;
    }
    engine::Scene scene;
    ObjectPool<PooledObjectDefault> pool;
    int built = 0;
};

}  // namespace

TEST_F(ObjectPoolTest, InitMakesHiddenNamedCopiesOnce) {
    pool.Init();
    // The repeated call must change nothing: the count below stays at 2 instead of reaching 4.
    pool.Init();
    EXPECT_TRUE(pool.Inited);
    EXPECT_EQ(built, 2);
    ASSERT_EQ(pool.Items.size(), 2u);
    EXPECT_EQ(pool.Items[0]->name(), "Stain0");
    EXPECT_EQ(pool.Items[1]->name(), "Stain1");
    for (auto& item : pool.Items) {
        EXPECT_FALSE(item->GetState());
        EXPECT_EQ(item->gameObject().parent(), pool.parent.get());
    }
}

TEST_F(ObjectPoolTest, GrowsWhenEveryCopyIsShownAndReusesAfterHideAll) {
    PooledObjectDefault* first = pool.EmptyObject();
    EXPECT_EQ(first, pool.Items[0].get());
    first->Show({1, 2});
    EXPECT_EQ(first->transform().position(), engine::Vec3(1, 2, 0));
    pool.EmptyObject()->Show({});
    // Both prepared copies are shown by now, so this request has to build an extra.
    PooledObjectDefault* third = pool.EmptyObject();
    EXPECT_EQ(pool.lengthExtraItem, 1);
    EXPECT_EQ(third, pool.extraItem[0].get());
    EXPECT_EQ(third->name(), "Stain(Clone)");  // extras keep the prefab's own name
    EXPECT_EQ(pool.EmptyObject(), third);      // not shown yet: handed out again
    third->Show({});
    PooledObjectDefault* fourth = pool.EmptyObject();
    EXPECT_NE(fourth, third);
    EXPECT_EQ(pool.lengthExtraItem, 2);
    fourth->Show({});

    pool.HideAll();
    for (auto& item : pool.Items) EXPECT_FALSE(item->GetState());
    for (auto& item : pool.extraItem) EXPECT_FALSE(item->GetState());
    EXPECT_EQ(pool.EmptyObject(), pool.Items[0].get());
    // Two prepared copies plus two extras. The request after HideAll() was met by the first
    // prepared copy.
    EXPECT_EQ(built, 4);  // never shrinks, never rebuilds
}

TEST_F(ObjectPoolTest, FreeExtraIsPreferredOverGrowingAndDestroyedCopiesAreSkipped) {
    // Three shown copies use up the two prepared ones and force one extra.
    for (int k = 0; k < 3; ++k) pool.EmptyObject()->Show({});
    pool.extraItem[0]->Hide();
    EXPECT_EQ(pool.EmptyObject(), pool.extraItem[0].get());

    scene.Destroy(pool.Items[0]->gameObject());
    // Destroy() only requests the removal; the step carries it out, and from then on the pool's
    // first slot refers to a copy that is gone.
    scene.Step(engine::Time::FixedDeltaTime);
    pool.Items[1]->Hide();
    EXPECT_EQ(pool.EmptyObject(), pool.Items[1].get());
    pool.HideAll();  // must not touch the destroyed copy
}

TEST_F(ObjectPoolTest, UnknownPrefabGivesNoneWithAnError) {
    LogCapture log;
    // Replacing the name here is early enough, because the prefab is not looked up until the first
    // EmptyObject().
    pool.template_ = "Missing";
    EXPECT_EQ(pool.EmptyObject(), nullptr);
    EXPECT_TRUE(pool.Items.empty());
    EXPECT_FALSE(log.errors.empty());
}
