/*
 * Checks a health bar built from a front sprite that jumps to the new value and a back sprite that
 * slides after it. SetValue takes the current and the full amount and turns their ratio into a
 * width, a clip angle or a choice of sprite, depending on the bar's settings. The front can be
 * read right after the call, while the back needs frames to catch up.
 */
#include <gtest/gtest.h>

#include "battle/effects/ProgressBarController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using Type = ProgressBarController::Type;

class ProgressBarTest : public ::testing::Test {
protected:
    ProgressBarTest() {
        scene.MakeCurrent();
        auto scope = scene.Construct();
        engine::GameObject& root = scene.CreateObject("Bar");
        bar = &root.AddComponent<ProgressBarController>();
        front = &root.CreateChild("Front").AddComponent<engine::SpriteRenderer>();
        back = &root.CreateChild("Back").AddComponent<engine::SpriteRenderer>();
        bar->progress = front;
        bar->backSr = back;
        // The width runs from x to y with the ratio: 0.1 + ratio * 2.0, so half health gives 1.1
        // and full health 2.1.
        bar->limit = {0.1f, 2.1f};
        bar->defaultScale = {2.1f, 0.2f, 1};
        bar->y = false;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(0.02f);
    }

    engine::Scene scene;
    ProgressBarController* bar = nullptr;
    engine::SpriteRenderer* front = nullptr;
    engine::SpriteRenderer* back = nullptr;
};

TEST_F(ProgressBarTest, ZeroHealthShowsTheLowerLimitOrAFullClipAngle) {
    Frames(1);
    bar->SetValue(BigDouble(0.0), BigDouble(100.0));
    EXPECT_EQ(bar->cashValue, 0);
    EXPECT_FLOAT_EQ(front->size.x, 0.1f);  // Vertical: limit.x
    EXPECT_FLOAT_EQ(front->size.y, 0.2f);  // y does not follow the value

    bar->type = Type::Fill_360;
    bar->SetValue(BigDouble(0.0), BigDouble(100.0));
    // The clip angle is the part cut away, 360 * (1 - ratio): nothing left cuts all 360 degrees,
    // and a quarter left cuts 270.
    EXPECT_FLOAT_EQ(front->clipAngle, 360);
    bar->SetValue(BigDouble(25.0), BigDouble(100.0));
    EXPECT_FLOAT_EQ(front->clipAngle, 270);
}

TEST_F(ProgressBarTest, BackBarStaysThenSlidesDownToTheFrontOverItsTime) {
    Frames(1);
    bar->time = 1;
    bar->SetValue(BigDouble(100.0), BigDouble(100.0));
    // 60 frames are 1.2 s, longer than the slide time of 1 s, so the back bar is at rest at full
    // width before the drop.
    Frames(60);
    EXPECT_FLOAT_EQ(back->size.x, 2.1f);
    bar->SetValue(BigDouble(50.0), BigDouble(100.0));
    EXPECT_FLOAT_EQ(front->size.x, 1.1f);  // at once
    Frames(1);
    EXPECT_GT(back->size.x, 2.0f);  // the back bar has only begun to move
    // Together with the frame before, 0.5 s of the 1 s slide has passed. Half-way from 2.1 to 1.1
    // is 1.6, and the two checks allow 0.2 to either side.
    Frames(24);
    EXPECT_GT(back->size.x, 1.4f);
    EXPECT_LT(back->size.x, 1.8f);  // about half-way after half a second
    Frames(30);
    EXPECT_FLOAT_EQ(back->size.x, 1.1f);
}

TEST_F(ProgressBarTest, BandSpritesFollowTheRatioAndFullHealthShowsTheLastBand) {
    Frames(1);
    bar->changeSprite = true;
    bar->sr = front;
    for (const char* name : {"a", "b", "c", "d"}) {
        engine::Sprite sprite;
        sprite.name = name;
        bar->sprites.push_back(sprite);
    }
    // With four sprites the band is the whole part of ratio * 4: 24 gives 0.96 and so "a", 25
    // gives exactly 1 and so "b". A full bar gives 4, one past the last index, and has to be held
    // at "d".
    const struct {
        double now;
        const char* band;
    } cases[] = {{100, "d"}, {0, "a"}, {24, "a"}, {25, "b"}, {74, "c"}, {99, "d"}};
    for (const auto& c : cases) {
        bar->SetValue(BigDouble(c.now), BigDouble(100.0));
        EXPECT_EQ(front->sprite.name, c.band) << c.now;
    }
    EXPECT_EQ(bar->length, 4);
}

}  // namespace
