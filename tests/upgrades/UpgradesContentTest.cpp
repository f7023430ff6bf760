/*
 * Loads upgrade and building content through UpgradesContent::Load, once from the shipped JSON and
 * once from deliberately broken files in a temporary folder. The first test checks minimum counts
 * and price order, so most content can grow without touching it, while the merge tables must
 * number exactly three. The second expects the load to fail and looks up each problem by file,
 * JSON path and part of its reason.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/TempFolder.h"
#include "upgrades/UpgradesContent.h"

namespace {

namespace fs = std::filesystem;

// FORGE_SOURCE_DIR must be set in the environment of the test run, as the path is built straight
// from it.
fs::path ShippedData() {
    return fs::path(std::getenv("FORGE_SOURCE_DIR")) / "assets/data";
}

// File and path must match exactly, but the reason only has to contain reasonPart, so the rest of
// a message can be reworded freely.
bool HasError(const engine::ContentReader& reader, const std::string& file, const std::string& path,
              const std::string& reasonPart) {
    for (const engine::ContentError& e : reader.errors())
        if (e.file == file && e.path == path && e.reason.find(reasonPart) != std::string::npos) return true;
    return false;
}

// The temporary stream closes at the end of the statement, so the text is on disk before a reader
// opens the file.
void Write(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

}  // namespace

TEST(UpgradesContentTest, TheShippedUpgradesMergeTablesAndBaseLoad) {
    engine::ContentReader reader(ShippedData());
    std::optional<UpgradesContent> content = UpgradesContent::Load(reader);
    // ASSERT rather than EXPECT, because the lines below dereference content; a failure prints the
    // reader's report.
    ASSERT_TRUE(content) << reader.Report();
    ASSERT_GE(content->upgrades.size(), 2u);
    EXPECT_EQ(content->merge.size(), 3u);
    ASSERT_GE(content->buildings.size(), 5u);
    int producers = 0, storages = 0;
    for (const auto& building : content->buildings)
        (building->kind == UpgradesContent::Kind::Producer ? producers : storages) += 1;
    EXPECT_GE(producers, 2);
    EXPECT_GE(storages, 2);
    // Levels filled from the formulas: each price at least the one before.
    for (const auto& upgrade : content->upgrades) {
        const auto& levels = upgrade->data.levels;
        // Starts at 1 to compare with the level before; equal prices pass.
        for (size_t i = 1; i < levels.size(); ++i)
            EXPECT_GE(levels[i].price.count, levels[i - 1].price.count);
    }
}

TEST(UpgradesContentTest, ProblemsAreNamedWithTheirPlace) {
    TempFolder dir;
    // The first entry breaks four rules: an unknown text name, an unlock of 0, a negative a and
    // the stat "speed". The second reuses the name "A".
    Write(dir / "Upgrades.json", R"({"upgrades": [
        {"name": "A", "Name": "No_Such_Text", "levels": 2, "sprite": "s", "unlock": [0, 1],
         "price": {"type": "Gem", "formule": {"a": -5, "b": 1}},
         "values": [{"name": "v", "icon": "i", "stat": "speed", "formule": {}}]},
        {"name": "A", "Name": "Upgrade", "levels": 1, "sprite": "s", "unlock": [1, 1],
         "price": {"type": "Gem", "formule": {}}, "values": []}],
      "merge": {"unlock": [1, 1], "tables": []}})");
    Write(dir / "Base.json", R"({"buildings": [
        {"name": "B", "kind": "Mill", "item": {"type": "Coin"}, "unlock": [1, 1], "at": [2, 0], "icon": "i",
         "lvls": [{"value": 0, "capecity": 10}]}]})");
    engine::ContentReader reader(dir.Path());
    // The reader must keep collecting after the first problem and across both files, or the checks
    // below would miss the later ones.
    EXPECT_FALSE(UpgradesContent::Load(reader));
    EXPECT_TRUE(HasError(reader, "Upgrades.json", "upgrades[0].Name", "not a Default text entry"));
    EXPECT_TRUE(HasError(reader, "Upgrades.json", "upgrades[0].unlock", "both from 1"));
    EXPECT_TRUE(
        HasError(reader, "Upgrades.json", "upgrades[0].price.formule", "must be finite, not below 0"));
    EXPECT_TRUE(HasError(reader, "Upgrades.json", "upgrades[0].values[0].stat", "\"hp\" or \"damage\""));
    // A duplicate is reported at the second entry, index 1, not at the one that had the name
    // first.
    EXPECT_TRUE(HasError(reader, "Upgrades.json", "upgrades[1].name", "used twice"));
    EXPECT_TRUE(HasError(reader, "Upgrades.json", "merge.tables", "empty"));
    EXPECT_TRUE(HasError(reader, "Base.json", "buildings[0].kind", "\"Producer\" or \"Storage\""));
    // The 2 in [2, 0] is out of range; the error names the pair, not the single coordinate.
    EXPECT_TRUE(HasError(reader, "Base.json", "buildings[0].at", "0 ... 1"));
    EXPECT_TRUE(HasError(reader, "Base.json", "buildings[0].lvls[0].value", ""));
}
