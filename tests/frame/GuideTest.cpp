#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "frame/Guide.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

namespace {

// A 1080 x 1920 canvas with the guide on it.
class GuideTest : public frame_test::SceneTest {
protected:
    // The animation library becomes a service before the guide is built, so it is there when
    // bubbles look for their clips. A failed load is reported with EXPECT because the fatal ASSERT
    // macros cannot be used in a constructor.
    GuideTest() {
        std::string error;
        EXPECT_TRUE(animations.LoadDirectory(std::filesystem::path(std::getenv("FORGE_SOURCE_DIR")) / "assets/anim", error))
            << error;
        scene.SetService<engine::AnimationLibrary>(&animations);
        engine::GameObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        guide = &Guide::Build(canvas, kit);
        Frame();
    }

    // The bubble the last Show used: the one that shows and was placed last.
    GuideController* Shown() const {
        // Stays null when no bubble shows; with several on show, the last in child order wins.
        GuideController* last = nullptr;
        for (GuideController* b : Bubbles())
            if (b->GetState()) last = b;
        return last;
    }
    std::vector<GuideController*> Bubbles() const {
        // The true argument brings in hidden bubbles too, which the checks of the pool size need.
        return guide->gameObject().GetComponentsInChildren<GuideController>(true);
    }
    int ShownCount() const {
        int n = 0;
        for (GuideController* b : Bubbles()) n += b->GetState();
        return n;
    }

    engine::AnimationLibrary animations;
    Guide* guide = nullptr;
};

TEST_F(GuideTest, BubblesNearTheEdgesTurnDownOrMoveInwards) {
    struct Case {
        engine::Vec2 at;
        const char* clip;
        float x;       // where the bubble ends up
        bool textBelow;
    } cases[] = {
        {{540, 960}, "Show", 540, false},        // middle: above the point
        {{540, 1800}, "ShowDown", 540, true},    // viewport y 0.94: below the point
        {{540, 1728}, "Show", 540, false},       // exactly 0.9 is not above it
        {{60, 960}, "Show", 160, false},         // viewport x 0.056: 100 to the right
        {{1020, 960}, "Show", 920, false},       // viewport x 0.944: 100 to the left
        {{1050, 1900}, "ShowDown", 950, true},   // top right corner: both rules
        {{108, 960}, "Show", 108, false},        // exactly 0.1 stays
    };
    for (const Case& c : cases) {
        guide->Show("دسترسی 5-2", {c.at.x, c.at.y, 0});
        GuideController* bubble = Shown();
        ASSERT_TRUE(bubble);
        EXPECT_EQ(bubble->ani->stateName(), c.clip) << c.at.x << "," << c.at.y;
        EXPECT_FLOAT_EQ(bubble->transform().position().x, c.x) << c.at.x << "," << c.at.y;
        // Neither rule changes the bubble's own y. Near the top only the panel inside it drops, to
        // a negative anchored y, while near the sides the whole bubble moves.
        EXPECT_FLOAT_EQ(bubble->transform().position().y, c.at.y);
        EXPECT_EQ(bubble->panel->anchoredPosition().y < 0, c.textBelow) << c.at.x << "," << c.at.y;
        EXPECT_EQ(bubble->txt->text(), "دسترسی 5-2");
        // Hidden at once, so that Shown cannot pick this bubble in the next case.
        bubble->Hide();
    }
}

TEST_F(GuideTest, BubblesHideWhenTheirClipEndsSoThePoolDoesNotGrow) {
    for (int i = 0; i < 10; ++i) {
        guide->Show("x", {540, 960, 0});
        EXPECT_EQ(ShownCount(), 1);
        // 64 frames of 0.05 s make 3.2 s, just past the end of the clip.
        for (int f = 0; f < 64; ++f) Frame(0.05f);  // the clip lasts 3 s
        EXPECT_EQ(ShownCount(), 0) << "hint " << i;
    }
    EXPECT_EQ(Bubbles().size(), 3u);
    EXPECT_TRUE(guide->pool.extraItem.empty());
}

// Bubbles never lie over each other: a new one replaces the one showing, and the pool
// does not grow for it.
TEST_F(GuideTest, ANewBubbleTakesThePlaceOfTheOneShowingAndAReusedOneStartsOver) {
    for (int i = 0; i < 4; ++i) guide->Show("hint " + std::to_string(i), {540.f + 200 * (i % 2), 960, 0});
    ASSERT_EQ(ShownCount(), 1);
    EXPECT_EQ(Shown()->txt->text(), "hint 3");
    EXPECT_EQ(Bubbles().size(), 3u) << "the pool keeps its three bubbles";

    for (int f = 0; f < 40; ++f) Frame(0.05f);  // 2 s into the clips
    for (GuideController* b : Bubbles()) b->Hide();
    guide->Show("again", {540, 960, 0});
    for (int f = 0; f < 30; ++f) Frame(0.05f);  // 1.5 s: an old clip would have ended
    ASSERT_EQ(ShownCount(), 1);
    EXPECT_EQ(Shown()->txt->text(), "again");
    EXPECT_LT(Shown()->ani->stateTime(), 2.0);
}

TEST_F(GuideTest, ARandomTextOfTheListAndNothingForAnEmptyList) {
    const std::vector<std::string> texts{"a", "b", "c"};
    std::set<std::string> seen;
    // If the three texts are equally likely, the chance that one is missing after 60 draws is
    // about 3 * (2/3)^60, far below one in a billion.
    for (int i = 0; i < 60; ++i) {
        guide->Show(texts, {540, 960, 0});
        seen.insert(Shown()->txt->text());
        Shown()->Hide();
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c"}));

    LogCapture log;
    guide->Show(std::vector<std::string>{}, {540, 960, 0});
    EXPECT_EQ(ShownCount(), 0);
    EXPECT_TRUE(log.HasError("Guide: no text to show"));
}

TEST_F(GuideTest, TheSceneGuideIsFoundAsTheInstance) { EXPECT_EQ(Guide::Instance(), guide); }

}  // namespace
