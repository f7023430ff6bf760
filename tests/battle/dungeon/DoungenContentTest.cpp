/*
 * Loads dungeon content twice: once from the shipped data, which must be complete, and once from a
 * small broken set written to a temp folder. Both go through a ContentReader, which gathers errors
 * with the path of the value at fault. The first test therefore prints its report on failure, and
 * the second searches its errors.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "battle/dungeon/DoungenContent.h"
#include "forge/catalogue/EquipmentCatalogue.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// FORGE_SOURCE_DIR must be set to the root of the source tree before these tests run.
fs::path ShippedData() {
    return fs::path(std::getenv("FORGE_SOURCE_DIR")) / "assets/data";
}

// The path has to match exactly but the reason only in part, so the rest of a message can be
// reworded without breaking the tests.
bool HasError(const engine::ContentReader& reader, const std::string& path, const std::string& reasonPart) {
    for (const engine::ContentError& e : reader.errors())
        if (e.path == path && e.reason.find(reasonPart) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(DoungenContentTest, TheShippedDungeonsLoadWithTheirLaddersKeysAndBackdrops) {
    engine::ContentReader reader(ShippedData());
    // The catalogue is loaded first because the dungeons are given it, and every soldier is later
    // expected to have a gun.
    const auto catalogue = EquipmentCatalogue::Load(reader);
    ASSERT_TRUE(catalogue) << reader.Report();
    const std::optional<DoungenContent> content =
        DoungenContent::Load(reader, catalogue.get(), {"Enviroment_Doungen_01", "Enviroment_Doungen_02"});
    ASSERT_TRUE(content) << reader.Report();
    ASSERT_GE(content->dungeons.size(), 2u);
    for (const auto& dungeon : content->dungeons) {
        SCOPED_TRACE(dungeon->assetName);
        EXPECT_FALSE(dungeon->_stages.empty());
        EXPECT_EQ(dungeon->_stages[0].name, "Stage_01");
        EXPECT_EQ(dungeon->_stages[0].levels[0].name, "Level_01");
        EXPECT_GT(dungeon->reward_01.GetReward(*dungeon, 0, 0).count, BigDouble(0.0));
        for (const auto& stage : dungeon->_stages)
            for (const auto& level : stage.levels)
                for (const auto& wave : level.waves)
                    for (const auto& soldier : wave.soldiers) EXPECT_NE(soldier.soldier.gun, nullptr);
    }
}

TEST(DoungenContentTest, AWrongKeyBackdropOrLevelIsRefusedWithItsPlace) {
    TempFolder dir;
    fs::create_directories(dir.Path() / "dungeons");
    std::ofstream(dir / "Dungeons.json") << R"({"dungeons": ["Cave", "Cave", "../Base"]})";
    // Each bad value sits in a field of its own: a price that is not a key and costs 0, an
    // unlisted backdrop, a negative _zarib, and a soldier of kind 2000 in a stage that lists no
    // kinds.
    std::ofstream(dir.Path() / "dungeons/Cave.json") << R"({"unlock": [1, 1], "sprite": "s",
        "enterPrice": {"type": "Coin", "count": 0}, "reward": {"type": "Coin"}, "enviroment": "Nowhere",
        "reward_01": {"type": "Coin", "_zarib": -1}, "reward_02": {"type": "Gem"},
        "stages": [{"kinds": [], "levels": [{"waves": [{"soldiers": [{"kind": 2000}]}]}]}]})";
    engine::ContentReader reader(dir.Path());
    // One load must report every fault below, so it may not stop at the first.
    EXPECT_FALSE(DoungenContent::Load(reader, nullptr, {"Enviroment_T01_S01"}));
    EXPECT_TRUE(HasError(reader, "dungeons[1]", "listed twice"));
    EXPECT_TRUE(HasError(reader, "dungeons[2]", "not a name of letters, digits and _"));
    EXPECT_TRUE(HasError(reader, "enterPrice.type", "must be a key"));
    EXPECT_TRUE(HasError(reader, "enterPrice.count", "above zero"));
    EXPECT_TRUE(HasError(reader, "enviroment", "not a backdrop"));
    EXPECT_TRUE(HasError(reader, "reward_01._zarib", ""));
    EXPECT_TRUE(
        HasError(reader, "stages[0].levels[0].waves[0].soldiers[0].kind", "not one of the stage's kinds"));
}
