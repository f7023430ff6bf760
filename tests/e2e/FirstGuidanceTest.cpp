// A new player is shown where to tap: a hand over the anvil's craft button, then over the
// first offer's wear button; once answered, the hand is gone for good.
#include <gtest/gtest.h>

#include "e2e/GameFixture.h"
#include "frame/TutorialManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace {

constexpr const char* kHand = "Canvas/TutorialHand/Hand";
constexpr const char* kCraft = "Canvas/MainMenu/Main/ForgePage/Content/Craft/CraftButton";
constexpr const char* kWear = "Canvas/ForgeDialogs/SellEquipItem/Window/Equip";

class FirstGuidanceTest : public GameFixture {
protected:
    bool HandShown() {
        engine::GameObject* hand = scene().FindObject(kHand);
        return hand && hand->activeInHierarchy();
    }
    // The hand stands over the middle of the target, just above it.
    bool HandOver(const char* path) {
        const engine::Rect target = engine::RectTransform::Of(*scene().FindObject(path)).WorldRect();
        const engine::Vec3 at = scene().FindObject(kHand)->transform().position();
        return std::abs(at.x - (target.x + target.width / 2)) < 1 && at.y > target.y + target.height &&
               at.y < target.y + target.height + 200;
    }
};

TEST_F(FirstGuidanceTest, TheHandShowsTheAnvilThenTheWearButtonThenLeaves) {
    Frames(2);
    ASSERT_EQ(TutorialManager::Instance()->state, TutorialManager::Step::Click);
    ASSERT_TRUE(HandShown()) << "a new player is shown where to tap";
    EXPECT_TRUE(HandOver(kCraft));

    ASSERT_TRUE(Tap(kCraft));
    Seconds(2.5);
    ASSERT_NE(TutorialManager::Instance()->state, TutorialManager::Step::Click)
        << "the first craft ends the step";
    ASSERT_TRUE(HandShown()) << "then how to wear the item";
    EXPECT_TRUE(HandOver(kWear));

    ASSERT_TRUE(Tap(kWear));
    Seconds(3);
    EXPECT_FALSE(HandShown()) << "answered: the guidance is over";
}

TEST_F(FirstGuidanceTest, APlayerPastTheTutorialSeesNoHand) {
    TutorialManager::Instance()->Next(TutorialManager::Step::Click);
    Restart();
    Seconds(1);
    EXPECT_FALSE(HandShown());
    ASSERT_TRUE(Tap(kCraft));
    Seconds(2.5);
    EXPECT_FALSE(HandShown()) << "no pop-up for a returning player";
}

}  // namespace
