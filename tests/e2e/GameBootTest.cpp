#include <filesystem>

#include "e2e/GameFixture.h"

namespace {

using GameBootTest = GameFixture;

TEST_F(GameBootTest, BootsIntoTheGameSceneAndKeepsItsFilesInTheDataFolder) {
    EXPECT_NE(scene().FindObject("Canvas"), nullptr);
    EXPECT_NE(scene().FindObject("Main Camera"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(data / "settings.json"));
    Seconds(3);
    Restart();
    EXPECT_NE(scene().FindObject("Canvas"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(data / "prefs.sqlite"));
}

}  // namespace
