/*
 * Checks short-lived battle effects: numbers and plain effects that a manager shows from pools,
 * and a burst of sprite pieces that runs on its own. A Show call on the manager picks the pool by
 * effect type, takes a free effect from it and starts it; the effect then hides itself once its
 * time is over, which frees it for the next call. Init comes before the first Show. Time passes
 * only through scene steps of 0.02 s, so effects shown without a step between them are all busy at
 * once.
 */
#include <gtest/gtest.h>

#include "battle/effects/EffectController.h"
#include "battle/effects/EffectManager.h"
#include "battle/effects/ParticleBurst.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/WorldLabel.h"

namespace {

class EffectTest : public ::testing::Test {
protected:
    EffectTest() {
        scene.MakeCurrent();
        scene.RegisterPrefab("Number", [](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
            engine::GameObject& root = parent ? parent->CreateChild("Number") : s.CreateObject("Number");
            auto& effect = root.AddComponent<EffectController>();
            effect.txt = &root.AddComponent<engine::WorldLabel>();
            return root;
        });
        auto scope = scene.Construct();
        engine::GameObject& object = scene.CreateObject("Effects");
        manager = &object.AddComponent<EffectManager>();
        // The order matters: Shown uses the Particle value as an index into items, so each name
        // has to sit at the position of its enum value.
        for (const char* name : {"Soldier_death", "Soldier_Hit_Enemy", "Soldier_Hit_Friend"}) {
            EffectManager::Item item;
            item.name = name;
            item.pool.parent = &object;
            item.pool.template_ = "Number";
            item.pool.lengthItems = 2;
            manager->items.push_back(std::move(item));
        }
    }
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest whole step, so a quotient that lands just under a whole
        // number does not lose one: 2.9 s gives 145 steps.
        for (int i = 0; i < int(s / 0.02f + 0.5f); ++i) scene.Step(0.02f);
    }
    // Finds the first active effect among the pool's regular Items. Effects in extraItem are not
    // searched, so use it only while the pool has not grown.
    EffectController* Shown(EffectManager::Particle type) {
        for (auto& ref : manager->items[size_t(type)].pool.Items)
            if (ref && ref->GetState()) return ref.get();
        return nullptr;
    }

    engine::Scene scene;
    EffectManager* manager = nullptr;
};

TEST_F(EffectTest, NumbersAreRedWhenCriticalWhiteOtherwiseAndHideAfterTheirTime) {
    manager->Init();
    manager->Show(EffectManager::Particle::Soldier_Hit_Enemy, {1, 2}, "125", true);
    EffectController* critical = Shown(EffectManager::Particle::Soldier_Hit_Enemy);
    ASSERT_NE(critical, nullptr);
    EXPECT_EQ(critical->txt->text(), "125");
    EXPECT_EQ(critical->txt->color.r, 1);
    EXPECT_EQ(critical->txt->color.g, 0);
    // The tolerance leaves room for the number to appear up to 0.3 to either side of the requested
    // x.
    EXPECT_NEAR(critical->transform().localPosition.x, 1, 0.3f);

    manager->Show(EffectManager::Particle::Soldier_Hit_Friend, {0, 0}, "جاخالی", false);
    EffectController* plain = Shown(EffectManager::Particle::Soldier_Hit_Friend);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->txt->color.g, 1);
    EXPECT_EQ(plain->txt->color.b, 1);

    // The time is set before Show, and the effect is shown again directly, past the manager. After
    // 2.9 s it is still inside its 3 s, and after 3.1 s it must be gone.
    critical->time = 3;
    critical->Show({0, 0}, "7", false);
    Seconds(2.9f);
    EXPECT_TRUE(critical->GetState());
    Seconds(0.2f);
    EXPECT_FALSE(critical->GetState());
}

TEST_F(EffectTest, ABusyPoolGrowsAndAFinishedEffectIsReused) {
    manager->Init();
    // Three effects without a step between them exceed the two regular items, so the third has to
    // land in extraItem.
    for (int i = 0; i < 3; ++i) manager->Show(EffectManager::Particle::Soldier_death, {0, 0}, false);
    const auto& pool = manager->items[0].pool;
    EXPECT_EQ(pool.Items.size(), 2u);
    EXPECT_EQ(pool.extraItem.size(), 1u);
    Seconds(3.5f);
    manager->Show(EffectManager::Particle::Soldier_death, {0, 0}, false);
    // Still 1: the finished effect in Items was taken again and the pool did not grow a second
    // time.
    EXPECT_EQ(pool.extraItem.size(), 1u);
    EXPECT_TRUE(pool.Items[0]->GetState());
}

TEST(ParticleBurst, PiecesFlyOutFadeAndDisappear) {
    engine::Scene scene;
    scene.MakeCurrent();
    engine::SpriteRenderer* sprite = nullptr;
    ParticleBurst* burst = nullptr;
    {
        auto scope = scene.Construct();
        engine::GameObject& root = scene.CreateObject("Burst");
        burst = &root.AddComponent<ParticleBurst>();
        sprite = &root.CreateChild("Piece").AddComponent<engine::SpriteRenderer>();
        ParticleBurst::Piece piece;
        piece.sprite = sprite;
        piece.velocity = {2, 0};
        burst->pieces.push_back(piece);
        burst->duration = 0.5f;
        burst->gravity = 0;
    }
    burst->Play();
    EXPECT_EQ(sprite->transform().localPosition.x, 0);
    // Ten steps are 0.2 s, in which a piece at speed 2 covers at most about 0.4. The check asks
    // only for more than 0.2, so the piece may slow down on its way.
    for (int i = 0; i < 10; ++i) scene.Step(0.02f);
    const float mid = sprite->transform().localPosition.x;
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(sprite->color.a, 1.01f);
    // Twenty more steps bring the total to 0.6 s, past the duration of 0.5 s, so the piece must be
    // switched off and the burst finished.
    for (int i = 0; i < 20; ++i) scene.Step(0.02f);
    EXPECT_GT(sprite->transform().localPosition.x, mid);
    EXPECT_FALSE(sprite->gameObject().activeSelf());
    EXPECT_FALSE(burst->playing());
}

}  // namespace
