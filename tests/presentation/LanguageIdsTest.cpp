/*
 * Pins the numeric ids of the language entries and the order and size of their categories. An id
 * is 1000 times the category plus the position within it, so inserting or moving an entry shifts
 * the ids after it, and these tests then fail.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <utility>

#include "presentation/LanguageIds.h"

namespace Language = Korvel::SpecialData::Language;
using Language::Category;

// Soldiers come three to a stage: two timelines of six stages fill positions 0..35, the generic
// kinds take 36..38, and the third timeline starts at 39. Its last entry is therefore 39 + 5 * 3 +
// 2 = 56, id 2056.
TEST(LanguageIds, PlacesOfTheTableRows) {
    // The rows the rest of the game is written against.
    const std::pair<int, int> rows[] = {
        {static_cast<int>(Language::Default::Spe), 67},
        {static_cast<int>(Language::StageName::T01_S06), 1005},
        {static_cast<int>(Language::StageName::T03_S06), 1017},
        {static_cast<int>(Language::Soldiers::T02_S06_S3), 2035},
        {static_cast<int>(Language::Soldiers::S1), 2036},
        {static_cast<int>(Language::Soldiers::S3), 2038},
        {static_cast<int>(Language::Soldiers::T03_S01_S1), 2039},
        {static_cast<int>(Language::Soldiers::T03_S06_S3), 2056},
        {static_cast<int>(Language::Cards::Rapid_Bow), 3011},
        {static_cast<int>(Language::Cards::Legendry), 3015},
        {static_cast<int>(Language::Cards::Castle), 3021},
        {static_cast<int>(Language::Age::T03_S06), 4017},
        {static_cast<int>(Language::Info::T03_S06), 5017},
    };
    for (const auto& [id, expected] : rows) EXPECT_EQ(id, expected);
}

TEST(LanguageIds, StageLikeCategoriesShareTheStageOrder) {
    // Stage t, s sits at 6 * (t - 1) + (s - 1) in all three.
    const auto stages = Language::Entries(Category::StageName);
    // The size is asserted first because the loops below index up to 6 * 2 + 5 = 17.
    ASSERT_EQ(stages.size(), 18u);
    for (Category c : {Category::Age, Category::Info}) {
        const auto entries = Language::Entries(c);
        ASSERT_EQ(entries.size(), stages.size());
        for (size_t i = 0; i < stages.size(); ++i) EXPECT_EQ(entries[i].name, stages[i].name);
    }
    for (int t = 1; t <= 3; ++t)
        for (int s = 1; s <= 6; ++s) {
            // Seven characters such as "T01_S06" and the terminating zero fill the buffer exactly.
            char name[8];
            std::snprintf(name, sizeof name, "T%02d_S%02d", t, s);
            EXPECT_EQ(stages[6 * (t - 1) + (s - 1)].name, name);
        }
}

TEST(LanguageIds, CategoryNamesAndUnknownCategories) {
    const char* names[] = {"Default", "StageName", "Soldiers", "Cards", "Age", "Info"};
    const size_t sizes[] = {70, 18, 57, 22, 18, 18};
    std::set<std::string> seen;
    // Both arrays above need one entry per category, or this loop reads past their ends.
    for (int c = 0; c < Language::CategoryCount; ++c) {
        EXPECT_EQ(Language::CategoryName(static_cast<Category>(c)), names[c]);
        EXPECT_EQ(Language::Entries(static_cast<Category>(c)).size(), sizes[c]) << names[c];
        // Names are qualified by category because the stage names repeat in three of them; insert
        // reports false for a duplicate within one.
        for (const auto& e : Language::Entries(static_cast<Category>(c)))
            EXPECT_TRUE(seen.insert(std::string(names[c]) + "." + std::string(e.name)).second) << e.name;
    }
    EXPECT_TRUE(Language::CategoryName(static_cast<Category>(6)).empty());
    EXPECT_TRUE(Language::Entries(static_cast<Category>(-1)).empty());
}
