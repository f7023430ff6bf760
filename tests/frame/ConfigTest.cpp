/*
 * Loads Config through a ContentReader and checks three outcomes: a usable config, a null result
 * with the problems kept in the reader, and defaults for absent colours. The reader is both the
 * source folder and the error list, so each test makes its own and asks it for errors after the
 * load.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "frame/Config.h"
#include "frame/FrameFixture.h"
#include "platform/content/ContentReader.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(ConfigTest, TheGamesConfigLoadsWithTheEraColoursOfTheStyle) {
    engine::ContentReader reader(fs::path(std::getenv("FORGE_SOURCE_DIR")) / "assets/data");
    auto config = Config::Load(reader, frame_test::Theme(), nullptr);
    ASSERT_TRUE(config) << reader.Report();
    EXPECT_EQ(config->stageClrs, frame_test::Theme().eraColors());
    EXPECT_NE(config->trueColor, config->falseColor);
}

TEST(ConfigTest, EveryProblemOfADamagedFileIsListed) {
    TempFolder folder;
    std::ofstream(folder / "Config.json") << R"({"arrowUp": "arrow_up", "trueColor": "green", "falseColor": 7})";
    engine::ContentReader reader(folder.Path());
    EXPECT_FALSE(Config::Load(reader, frame_test::Theme(), nullptr));
    std::vector<std::string> paths;
    for (const engine::ContentError& e : reader.errors()) paths.push_back(e.path);
    // One bad field does not stop the check of the next: arrowDown is absent, trueColor is a word
    // and falseColor a number, which gives three entries in this order.
    EXPECT_EQ(paths, (std::vector<std::string>{"arrowDown", "trueColor", "falseColor"}));
}

TEST(ConfigTest, AbsentColoursKeepTheirDefaults) {
    TempFolder folder;
    std::ofstream(folder / "Config.json") << R"({"arrowUp": "a", "arrowDown": "b"})";
    engine::ContentReader reader(folder.Path());
    auto config = Config::Load(reader, frame_test::Theme(), nullptr);
    ASSERT_TRUE(config) << reader.Report();
    EXPECT_EQ(config->trueColor, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(config->falseColor, (engine::Color{1, 0, 0, 1}));
}

}  // namespace
