/*
 * Plays the level banner with its real animation controller and checks that it shows its text,
 * hides itself, and starts over when shown again midway. The controller is loaded from the source
 * tree, so FORGE_SOURCE_DIR has to be set.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "battle/effects/LevelBanner.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

TEST(LevelBanner, ShowsItsTextThenHidesItselfAndARepeatStartsOver) {
    engine::AnimationLibrary library;
    std::string error;
    ASSERT_TRUE(library.LoadDirectory(std::filesystem::path(std::getenv("FORGE_SOURCE_DIR")) / "assets/anim", error)) << error;
    engine::Scene scene;
    scene.MakeCurrent();
    LevelBanner* banner = nullptr;
    {
        auto scope = scene.Construct();
        engine::GameObject& object = scene.CreateObject("LevelBanner");
        object.CreateChild("Ribbon").AddComponent<engine::UiImage>();
        banner = &object.AddComponent<LevelBanner>();
        auto& animator = object.AddComponent<engine::Animator>();
        animator.SetController(library.Controller("LevelBanner"));
        banner->dead_Ani = &animator;
        banner->dead_txt = &object.CreateChild("Text").AddComponent<engine::Text>();
        // Starts switched off, so ShowEndLvl itself has to activate the object.
        object.SetActive(false);
    }
    auto seconds = [&](float s) {
        for (int i = 0; i < int(s / 0.02f + 0.5f); ++i) scene.Step(0.02f);
    };
    banner->ShowEndLvl("<color=#FFFFFF> نبرد 1-1");
    EXPECT_TRUE(banner->gameObject().activeSelf());
    EXPECT_EQ(banner->dead_txt->text(), "<color=#FFFFFF> نبرد 1-1");
    seconds(1.5f);
    banner->ShowEndLvl("<color=#FF0000>مردی!!!</color>");
    seconds(1.5f);
    // 3.0 s have passed since the first call but only 1.5 s since the second. One more second
    // makes 2.5 s and must hide it, so one showing lasts between 1.5 and 2.5 s.
    EXPECT_TRUE(banner->gameObject().activeSelf());  // the second banner started over
    EXPECT_EQ(banner->dead_txt->text(), "<color=#FF0000>مردی!!!</color>");
    seconds(1.0f);
    EXPECT_FALSE(banner->gameObject().activeSelf());
}

}  // namespace
