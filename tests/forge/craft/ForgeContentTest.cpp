/*
 * Loads forge settings through ForgeContent::Load, once from the shipped data and once from a
 * deliberately broken file. The shipped settings must load and give a sensible start; the broken
 * ones must be refused with a report that names each bad place.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ForgeFixture.h"
#include "forge/craft/ForgeContent.h"
#include "platform/content/ContentReader.h"

namespace {

using namespace forge_test;

TEST_F(ForgeFixture, TheShippedForgeSettingsStartWithAGunFromPartsNeverForged) {
    engine::ContentReader reader(SourceDir() / "assets" / "data");
    const std::optional<ForgeContent> content = ForgeContent::Load(reader, *catalogue);
    ASSERT_TRUE(content) << reader.Report();
    EXPECT_EQ(content->typePriceCraft.type, static_cast<int>(Kind::Potk));
    EXPECT_EQ(content->typeSell.type, static_cast<int>(Kind::Coin));
    ASSERT_FALSE(content->playerInventory.empty());
    EXPECT_EQ(content->playerInventory[0].part, Type::Gun);
    // Category draws skip parts marked first, so a player cannot forge a copy of the starting
    // equipment.
    for (const Item& item : content->playerInventory) EXPECT_TRUE(item.item->first);
    // The count of one is open from the start; larger counts open later and in order.
    ASSERT_GE(content->lvlNeedsCountMake.size(), 2u);
    EXPECT_EQ(content->lvlNeedsCountMake[0], (Vector2Int{1, 1}));
    for (size_t i = 1; i < content->lvlNeedsCountMake.size(); ++i) {
        const Vector2Int a = content->lvlNeedsCountMake[i - 1], b = content->lvlNeedsCountMake[i];
        // Pairs are compared by x and then by y, so {1, 5} may come before {2, 1}, while two equal
        // pairs fail.
        EXPECT_TRUE(a.x < b.x || (a.x == b.x && a.y < b.y)) << i;
    }
}

TEST_F(ForgeFixture, BrokenForgeSettingsAreRefusedWithTheirPlace) {
    // Row 0 is a gun but uses a forgeable part, so it is refused and the inventory also counts as
    // having no gun. Row 2 is in order and fills the Body slot, which makes row 3 the duplicate.
    const std::string inventory =
        R"([{"stage": "Stage_01", "part": "Gun", "item": "S01_Gun_1"},
            {"stage": "Stage_01", "part": "Body", "item": "Starter_Body", "lvl": 999},
            {"stage": "Stage_01", "part": "Body", "item": "Starter_Body"},
            {"stage": "Stage_01", "part": "Body", "item": "Starter_Body"},
            {"stage": "Stage_01", "part": "Helmet", "item": "Nothing"}])";
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the reader opens it.
    std::ofstream(dir / "Forge.json") << R"({"typePriceCraft": {"type": "Hammer"}, "typeSell": {"type": "Coin"},
        "timePriceMultiply": 0, "playerInventory": )" << inventory << R"(,
        "autoCraft": {"unlock": [0, 1], "lvlNeedsCountMake": []}})";
    engine::ContentReader reader(dir.Path());
    EXPECT_FALSE(ForgeContent::Load(reader, *catalogue));
    const std::string report = reader.Report();
    // Every expected text has to appear in one report, so Load must go on checking after the first
    // error.
    for (const char* expected :
         {"Forge.json: typePriceCraft", "Forge.json: timePriceMultiply", "playerInventory[0].item: is forged",
          "playerInventory[1].lvl", "playerInventory[3].part: is a slot that already holds an item",
          "playerInventory[4].item: names no part", "playerInventory: has no gun", "autoCraft.unlock",
          "autoCraft.lvlNeedsCountMake"})
        EXPECT_NE(report.find(expected), std::string::npos) << expected << " not in:\n" << report;
}

}  // namespace
