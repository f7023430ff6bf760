#include <gtest/gtest.h>

#include <array>
#include <map>

#include "ForgeFixture.h"
#include "forge/catalogue/LevelItemData.h"
#include "forge/catalogue/ProbilityData.h"
#include "forge/craft/ForgeOdds.h"

namespace {

using namespace forge_test;
using Ability = ItemCategoryData::Ability;

// Draws per distribution check; each observed share must lie within Tolerance percentage
// points of the share the odds state (about five standard deviations at these counts).
constexpr int Draws = 20000;
constexpr float Tolerance = 1.6f;

TEST_F(ForgeFixture, EraOddsOfThisAndTheNextLevelReadAsPercentages) {
    forge->indexProb = 2;
    const std::vector<ForgeOdds::EraRow> rows = ForgeOdds::Eras(*forge->nowProb(), forge->nextProb());
    ASSERT_EQ(rows.size(), 10u);
    float total = 0;
    for (const auto& row : rows) total += row.now;
    EXPECT_FLOAT_EQ(total, 100);
    EXPECT_EQ(rows[0].era->stage, Stage::Stage_01);
    EXPECT_FLOAT_EQ(rows[2].now, forge->nowProb()->probilties[2].probilty);
    ASSERT_TRUE(rows[3].next.has_value());
    EXPECT_FLOAT_EQ(*rows[3].next, forge->nextProb()->probilties[3].probilty);
    // The last era that can drop and all before it are named; later ones are not.
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].revealed, i <= 2) << i;

    forge->indexProb = forge->levelCount() - 1;
    for (const auto& row : ForgeOdds::Eras(*forge->nowProb(), forge->nextProb())) EXPECT_FALSE(row.next);
}

TEST(ForgeOddsAbilities, ChancesFollowTheCountAndThePool) {
    ItemCategoryData category;
    category.abilities = {{"", Ability::Damage, {1, 5}}, {"", Ability::Damage, {3, 3}}, {"", Ability::Health, {2, 4}}};
    category.countAbility = {0, 1};  // the default: never an ability
    for (const auto& row : ForgeOdds::Abilities(category)) EXPECT_FLOAT_EQ(row.percent, 0);

    category.countAbility = {1, 2};  // exactly one draw
    std::vector<ForgeOdds::AbilityRow> rows = ForgeOdds::Abilities(category);
    ASSERT_EQ(rows.size(), 2u);  // one row per ability, its values from both entries
    EXPECT_EQ(rows[0].ability, Ability::Damage);
    EXPECT_NEAR(rows[0].percent, 200.f / 3, 1e-3);
    EXPECT_EQ(rows[0].low, 1);
    EXPECT_EQ(rows[0].high, 4);  // (1, 5) rolls 1 … 4; (3, 3) rolls 3
    EXPECT_NEAR(rows[1].percent, 100.f / 3, 1e-3);
    EXPECT_EQ(rows[1].high, 3);

    category.countAbility = {2, 3};  // two draws: Health is missed only when both land on Damage
    rows = ForgeOdds::Abilities(category);
    EXPECT_NEAR(rows[1].percent, (1 - 4.f / 9) * 100, 1e-3);
}

TEST_F(ForgeFixture, EraSlotAbilityAndLevelDrawsMatchTheirOdds) {
    forge->indexProb = 4;  // five eras can drop
    ProbilityData& level = *forge->nowProb();
    std::array<int, ItemCategoryData::StageCount> eras{};
    std::array<int, LevelItemDataTypeCount> slots{};
    for (int i = 0; i < Draws; ++i) {
        const std::optional<Item> item = level.GetItem(scene->random());
        ASSERT_TRUE(item);
        ++eras[static_cast<size_t>(item->stage)];
        ++slots[static_cast<size_t>(item->part)];
    }
    const auto share = [](int n) { return 100.f * static_cast<float>(n) / Draws; };
    for (const ForgeOdds::EraRow& row : ForgeOdds::Eras(level, nullptr))
        EXPECT_NEAR(share(eras[static_cast<size_t>(row.era->stage)]), row.now, Tolerance) << row.era->assetName;
    for (int n : slots) EXPECT_NEAR(share(n), 12.5f, Tolerance);

    // One category, its level placed from a fixed best level each time.
    LevelItemData& era = *catalogue->Era(Stage::Stage_03);
    ItemCategoryData& category = *era.gun;
    category.LastLvl(10);
    std::map<int32_t, float> expectedLevels;
    for (const ForgeOdds::LevelRow& row : ForgeOdds::Levels(era, category)) expectedLevels[row.level] += row.percent;
    std::map<int32_t, int> levels;
    std::map<Ability, int> abilities;
    for (int i = 0; i < Draws; ++i) {
        category.LastLvl(10);
        const Item item = category.GetItem(scene->random(), era.probilties);
        ++levels[item.lvl];
        for (const auto& a : item.abilities) ++abilities[a.ability];
    }
    ASSERT_GT(expectedLevels.size(), 1u);
    for (const auto& [lvl, percent] : expectedLevels) EXPECT_NEAR(share(levels[lvl]), percent, Tolerance) << "level " << lvl;
    for (const auto& [lvl, n] : levels) EXPECT_TRUE(expectedLevels.count(lvl)) << "level " << lvl << " has no row";

    const std::vector<ForgeOdds::AbilityRow> odds = ForgeOdds::Abilities(category);
    ASSERT_FALSE(odds.empty());
    for (const ForgeOdds::AbilityRow& row : odds)
        EXPECT_NEAR(share(abilities[row.ability]), row.percent, Tolerance) << AbilityName(row.ability);
}

// At the first level the negative offsets all give level 1: one row for it, their chances
// added, and the rows from the lowest level up.
TEST_F(ForgeFixture, LevelRowsAreOnePerLevelLowestFirstAndAddUpToAHundred) {
    LevelItemData& era = *catalogue->Era(Stage::Stage_01);
    ItemCategoryData& category = *era.gun;
    category.LastLvl(1);
    const std::vector<ForgeOdds::LevelRow> rows = ForgeOdds::Levels(era, category);
    ASSERT_FALSE(rows.empty());
    float total = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        total += rows[i].percent;
        EXPECT_EQ(rows[i].offset, rows[i].level - 1) << "the offset the level stands at";
        if (i > 0) EXPECT_LT(rows[i - 1].level, rows[i].level) << "one row per level, lowest first";
    }
    EXPECT_EQ(rows.front().level, 1);
    EXPECT_NEAR(total, 100, 0.01f);
}

}  // namespace
