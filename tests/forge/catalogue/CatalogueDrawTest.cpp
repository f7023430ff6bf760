/*
 * Checks how forging draws an item: an era by weight, one of eight slots evenly, then a part,
 * abilities and a level from that slot's category, with damage, hp and price following from the
 * level. Eras and categories are linked by plain pointers to objects held in small fixtures, which
 * must outlive the draws. Random results are tested over many seeds by the set of values seen, or
 * by counting hits within a tolerance. A category's best level, a forge level's last era and its
 * paid price steps carry over between calls; the closing test takes the best level and the price
 * steps through the secure store.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "forge/catalogue/GunTemplate.h"
#include "forge/catalogue/ItemCategoryData.h"
#include "forge/catalogue/LevelItemData.h"
#include "forge/catalogue/ProbilityData.h"
#include "forge/catalogue/WeightedDraw.h"
#include "platform/core/Random.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SecureStore.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

using Ability = ItemCategoryData::Ability;
using Row = LevelItemData::Probility;
// Enough seeds for a set of seen values to be complete in practice: with four equally likely
// values, the chance that 400 draws miss a given one is 0.75 to the power 400.
constexpr int Seeds = 400;

// The value is what a drawn row adds to the category's best level. In a list of one row the weight
// makes no difference, so most callers leave the default.
Row Offset(int value, int weight = 10) {
    return {"", weight, value, 0};
}

ItemPart Part(const char* name, bool first = false) {
    ItemPart part;
    part.name = name;
    part.first = first;
    return part;
}

// A category with one forgeable part and no abilities: each test sets what it needs.
struct CategoryFixture {
    ItemPart starter = Part("Starter", true), plain = Part("Plain");
    ItemCategoryData category;
    CategoryFixture() {
        category.assetName = "Test_Gun";
        // The category points at members of this same object, so a copied fixture would still
        // refer to the original's parts. Index 0 is the starting part and index 1 the forgeable
        // one.
        category.parts = {&starter, &plain};
    }
};

TEST(WeightedDraw, PicksRowsAtTheirBoundaries) {
    struct Case {
        std::vector<float> weights;
        float r;
        int row;
    };
    // The chosen row is the first whose running total reaches r. Weights 50, 0, 50 give totals 50,
    // 50, 100: r = 50 stops at row 0, while 50.01 passes both 50s and stops at row 2. An empty
    // list gives -1, which callers must check before indexing.
    const Case cases[] = {
        {{0, 5}, 0, 0},     // exactly 0 takes row 0 even with weight 0
        {{50, 50}, 50, 0},  // a boundary belongs to the earlier row
        {{50, 50}, 50.01f, 1},
        {{50, 0, 50}, 50, 0},  // a zero row after a boundary is skipped
        {{50, 0, 50}, 50.01f, 2},
        {{10, 20, 70}, 100, 2},
        {{10, 20, 70}, 100.5f, 2},  // rounding past the total still lands on the last row
        {{30}, 12, 0},
        {{}, 0, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PickWeightedRow(
                      c.weights, [](float w) { return w; }, c.r),
                  c.row)
            << "r=" << c.r << " over " << c.weights.size() << " rows";
}

TEST(WeightedDraw, FollowsTheWeightsAndNeverTakesAZeroRowPastRowZero) {
    engine::Random random(11);
    const std::vector<float> weights = {20, 0, 50, 30, 0};
    std::vector<int> hits(weights.size(), 0);
    for (int i = 0; i < 20000; ++i) ++hits[DrawWeightedRow(random, weights, [](float w) { return w; })];
    EXPECT_EQ(hits[1], 0);
    EXPECT_EQ(hits[4], 0);
    // With 20,000 draws the standard deviation of a share is at most about 0.0035, so a tolerance
    // of 0.02 leaves room for chance but still catches a wrong weight.
    EXPECT_NEAR(hits[0] / 20000.0, 0.2, 0.02);
    EXPECT_NEAR(hits[2] / 20000.0, 0.5, 0.02);
    EXPECT_NEAR(hits[3] / 20000.0, 0.3, 0.02);
    // All weights zero: the draw is 0 and takes row 0.
    EXPECT_EQ(DrawWeightedRow(random, std::vector<float>{0, 0}, [](float w) { return w; }), 0);
}

TEST(ItemCategoryData, AbilityDrawsFollowCountAndPool) {
    LogCapture quiet;
    struct Case {
        const char* what;
        std::pair<int, int> countAbility;
        std::vector<ItemCategoryData::AbilityClass> pool;
        size_t minAbilities, maxAbilities;
        std::set<float> values;  // every value seen, over all seeds
    };
    // The ability count and the values both exclude their high bound unless the two bounds are
    // equal. Dropped duplicates make the final number smaller than the count drawn: two draws from
    // a pool holding Health twice leave one ability. With {0, 6} up to five draws are possible,
    // but the pool's single entry limits them to one.
    const Case cases[] = {
        {"default count (0, 1) gives none", {0, 1}, {{"", Ability::Damage, {1, 5}}}, 0, 0, {}},
        {"equal bounds give that value", {1, 2}, {{"", Ability::Damage, {3, 3}}}, 1, 1, {3}},
        {"the high bound is excluded", {1, 2}, {{"", Ability::Damage, {1, 5}}}, 1, 1, {1, 2, 3, 4}},
        {"equal count bounds give that count",
         {2, 2},
         {{"", Ability::Damage, {7, 8}}, {"", Ability::Health, {7, 8}}},
         1,
         2,
         {7}},
        {"a duplicate ability is dropped, not redrawn",
         {2, 3},
         {{"", Ability::Health, {4, 5}}, {"", Ability::Health, {4, 5}}},
         1,
         1,
         {4}},
        {"draws are capped at the pool's length", {0, 6}, {{"", Ability::Lifesteal, {2, 3}}}, 0, 1, {2}},
    };
    for (const Case& c : cases) {
        CategoryFixture f;
        f.category.countAbility = c.countAbility;
        f.category.abilities = c.pool;
        std::set<float> seen;
        std::set<size_t> sizes;
        for (int seed = 0; seed < Seeds; ++seed) {
            engine::Random random(seed);
            const auto item = f.category.GetItem(random, std::vector<Row>{Offset(0)});
            sizes.insert(item.abilities.size());
            std::set<Ability> distinct;
            for (const auto& a : item.abilities) {
                seen.insert(a.value);
                distinct.insert(a.ability);
            }
            EXPECT_EQ(distinct.size(), item.abilities.size()) << c.what;
        }
        // A std::set is ordered, so its first and last elements are the smallest and largest
        // ability counts met over all seeds.
        EXPECT_GE(*sizes.begin(), c.minAbilities) << c.what;
        EXPECT_LE(*sizes.rbegin(), c.maxAbilities) << c.what;
        EXPECT_EQ(seen, c.values) << c.what;
    }
}

TEST(ItemCategoryData, AbilityValuesAreWholePercentsTruncatedFromHundredths) {
    LogCapture quiet;
    CategoryFixture f;
    f.category.countAbility = {1, 2};
    f.category.abilities = {{"Attack_Speed [10 --> 12]", Ability::Attack_Speed, {10, 12}}};
    for (int seed = 0; seed < 50; ++seed) {
        engine::Random random(seed);
        const auto item = f.category.GetItem(random, std::vector<Row>{Offset(0)});
        ASSERT_EQ(item.abilities.size(), 1u);
        EXPECT_EQ(item.abilities[0].name, "Attack_Speed [10 --> 12]");
        // Comparing floats with == is exact here because whole numbers of this size have an exact
        // float form; a fractional roll such as 10.5 has to fail.
        EXPECT_TRUE(item.abilities[0].value == 10 || item.abilities[0].value == 11)
            << item.abilities[0].value;
    }
}

TEST(ItemCategoryData, LevelRatchetsFromTheBestLevelWithinTheCap) {
    LogCapture quiet;
    struct Case {
        const char* what;
        int lastLvl, maxLvl, offset;
        int level, lastAfter;
    };
    // The level is the best level plus the offset, held between 1 and maxLvl: 3 - 5 = -2 becomes
    // 1, and 8 + 5 = 13 becomes 10. The best level rises to the result if that is higher and is
    // not lowered, so 12 under a cap of 10 yields level 10 but stays 12.
    const Case cases[] = {
        {"an offset of -5 from 3 stops at 1", 3, 100, -5, 1, 3},
        {"past the cap gives the cap, which becomes the best", 8, 10, 5, 10, 10},
        {"a zero offset repeats the best", 7, 100, 0, 7, 7},
        {"a positive offset raises the best", 7, 100, 2, 9, 9},
        {"a best above a lowered cap is capped but kept", 12, 10, 0, 10, 12},
    };
    for (const Case& c : cases) {
        CategoryFixture f;
        f.category.maxLvl = c.maxLvl;
        f.category.LastLvl(c.lastLvl);
        engine::Random random(1);
        EXPECT_EQ(f.category.GetLvl(random, std::vector<Row>{Offset(c.offset)}), c.level) << c.what;
        EXPECT_EQ(f.category.LastLvl(), c.lastAfter) << c.what;
    }
}

TEST(ItemCategoryData, EachItemIsPlacedRelativeToTheBestYetAndLogsItsDraw) {
    CategoryFixture f;
    f.category.maxLvl = 5;
    engine::Random random(3);
    const std::vector<Row> climb = {Offset(1)};
    std::vector<int> levels;
    LogCapture log;
    // The best level starts at 1 and each draw adds 1 to it, giving 2, 3, 4, 5; after that 5 + 1
    // is cut back to the cap of 5.
    for (int i = 0; i < 6; ++i) levels.push_back(f.category.GetItem(random, climb).lvl);
    EXPECT_EQ(levels, (std::vector<int>{2, 3, 4, 5, 5, 5}));
    // LastLvl in the log is the best level before the draw, which is why the first line shows 1
    // beside a resulting level of 2.
    EXPECT_TRUE(log.Has("probilties LastLvl=1 Lvl Value=1 Level=2"));
    EXPECT_TRUE(log.Has("probilties LastLvl=5 Lvl Value=1 Level=5"));
    // A falling row after the climb is measured from the best level, not the last one.
    EXPECT_EQ(f.category.GetLvl(random, std::vector<Row>{Offset(-2)}), 3);
    EXPECT_EQ(f.category.LastLvl(), 5);
}

TEST(ItemCategoryData, ValuesFollowTheLevelAndTheFlags) {
    struct Case {
        bool isDamage, isHp;
        int lvl;
        double damage, hp, price;
    };
    // Values run in a straight line, min + (max - min) * lvl / maxLvl. Level 5 of 10 gives damage
    // 10 + 100 * 0.5 = 60, and level 1 gives 10 + 100 * 0.1 = 20, so even the lowest level lies
    // above the minimum. A cleared flag turns its value into 0 and leaves the price alone.
    const Case cases[] = {
        {true, true, 10, 110, 1000, 50},  // at the cap: the maxima
        {true, true, 5, 60, 550, 30},     // halfway
        {false, true, 5, 0, 550, 30},     // no damage, the price still counts
        {true, false, 1, 20, 0, 14},
    };
    for (const Case& c : cases) {
        CategoryFixture f;
        f.category.maxLvl = 10;
        f.category.isDamage = c.isDamage;
        f.category.isHp = c.isHp;
        f.category.minDamage = 10, f.category.maxDamage = 110;
        f.category.minHP = 100, f.category.maxHP = 1000;
        f.category.minPrice = 10, f.category.maxPrice = 50;
        ItemCategoryData::Item item;
        item.lvl = c.lvl;
        item.damage = 12345;  // whatever was stored is replaced
        f.category.UpdateValue(item);
        EXPECT_NEAR(item.damage.ToDouble(), c.damage, 1e-4) << "lvl " << c.lvl;
        EXPECT_NEAR(item.hp.ToDouble(), c.hp, 1e-4) << "lvl " << c.lvl;
        EXPECT_NEAR(item.price.ToDouble(), c.price, 1e-4) << "lvl " << c.lvl;
    }
}

TEST(ItemCategoryData, NewItemCopiesTheCategoryAndNeverUsesAStartingPart) {
    LogCapture quiet;
    CategoryFixture f;
    ItemPart other = Part("Other");
    // Starting parts stand at indices 0 and 2, between the forgeable ones, so the test can tell a
    // position in the full list from a position among forgeable parts. The expected indices 1 and
    // 3 are of the first kind, as GetItemPartByIndex needs.
    f.category.parts = {&f.starter, &f.plain, &f.starter, &other};
    f.category.stage = ItemCategoryData::Stage::Stage_04;
    f.category.part = LevelItemDataType::Shoes;
    f.category.isHp = true;
    f.category.maxLvl = 4;
    f.category.minHP = 0, f.category.maxHP = 40;
    std::set<int> indices;
    for (int seed = 0; seed < Seeds; ++seed) {
        engine::Random random(seed);
        const auto item = f.category.GetItem(random, std::vector<Row>{Offset(0)});
        ASSERT_NE(item.item, nullptr);
        EXPECT_FALSE(item.item->first);
        EXPECT_EQ(item.item, f.category.GetItemPartByIndex(item.indexItem));
        indices.insert(item.indexItem);
        EXPECT_EQ(item.stage, ItemCategoryData::Stage::Stage_04);
        EXPECT_EQ(item.part, LevelItemDataType::Shoes);
        EXPECT_TRUE(item.isHp);
        EXPECT_FALSE(item.isDamage);
        EXPECT_FALSE(item.newItem);
        EXPECT_EQ(item.lvl, 1);
        // Level 1 of 4 takes a quarter of the way from 0 to 40.
        EXPECT_DOUBLE_EQ(item.hp.ToDouble(), 10);
    }
    EXPECT_EQ(indices, (std::set<int>{1, 3}));
}

TEST(ItemCategoryData, ACategoryWithoutAForgeablePartLogsInsteadOfHanging) {
    CategoryFixture f;
    f.category.parts = {&f.starter};
    engine::Random random(1);
    LogCapture log;
    const auto item = f.category.GetItem(random, std::vector<Row>{Offset(0)});
    // Redrawing until a forgeable part turns up would not end here, so the result is an item with
    // a null part and index -1. Lookups by -1 or by an index past the list give null as well.
    EXPECT_EQ(item.item, nullptr);
    EXPECT_EQ(item.indexItem, -1);
    EXPECT_TRUE(log.HasError("ItemCategoryData Test_Gun: no part can be forged"));
    EXPECT_EQ(f.category.GetItemPartByIndex(-1), nullptr);
    EXPECT_EQ(f.category.GetItemPartByIndex(1), nullptr);
}

TEST(ItemCategoryData, PowerDamageCountsRangedGunsAtThreeQuarters) {
    const GunTemplate melee{"Sword", "slot_Gun", true}, ranged{"Bow", "weapon_bow", false};
    ItemPart sword = Part("Sword"), bow = Part("Bow"), helm = Part("Helm");
    sword.gun = &melee;
    bow.gun = &ranged;
    struct Case {
        LevelItemDataType part;
        const ItemPart* visual;
        double power;
    };
    // The reduction needs both a Gun item and a part whose gun is ranged: 100 * 0.75 = 75. A
    // missing part has no gun to look at and leaves the damage whole.
    const Case cases[] = {
        {LevelItemDataType::Gun, &bow, 75},
        {LevelItemDataType::Gun, &sword, 100},
        {LevelItemDataType::Helmet, &helm, 100},
        {LevelItemDataType::Helmet, &bow, 100},  // only a Gun item's weapon counts
        {LevelItemDataType::Gun, nullptr, 100},
    };
    for (const Case& c : cases) {
        ItemCategoryData::Item item;
        item.part = c.part;
        item.item = c.visual;
        item.damage = 100;
        EXPECT_DOUBLE_EQ(item.Damage().ToDouble(), c.power);
    }
}

TEST(AbilityItem, TextIsLabelValueAndPercent) {
    struct Case {
        Ability ability;
        float value;
        const char* text;
    };
    // The label begins with a space, and the number is written without trailing zeros, so 5 stays
    // "5" and 2.5 keeps its fraction. None and values outside the enum give an empty text, which
    // keeps a bad saved ability from indexing past the labels.
    const Case cases[] = {
        {Ability::Critical_Chance, 5, " شانس ضربه کاری 5%"},
        {Ability::Damage, 2.5f, " صدمه 2.5%"},
        {Ability::Attack_Speed, 12, " سرعت حمله 12%"},
        {Ability::Skill_Cooldown, 0.25f, " کاهش آمادهسازی قدرت ویژه 0.25%"},
        {Ability::None, 5, ""},
        {static_cast<Ability>(14), 5, ""},
        {static_cast<Ability>(-1), 5, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ((ItemCategoryData::AbilityItem{"x", c.ability, c.value}.GetString()), c.text);
}

TEST(AbilityClass, NameAndPetRoll) {
    ItemCategoryData::AbilityClass entry{"", Ability::Health_Regen, {1, 5}};
    entry.RebuildName();
    EXPECT_EQ(entry.name, "Health_Regen [1 --> 5]");
    std::set<float> values;
    for (int seed = 0; seed < Seeds; ++seed) {
        engine::Random random(seed);
        // A roll's name carries the value drawn, not the range, so it has to agree with the value
        // field. The high bound is excluded again: {1, 5} yields 1 to 4, and {3, 3} yields 3.
        const auto rolled = entry.GetRandrom(random);
        values.insert(rolled.value);
        EXPECT_EQ(rolled.ability, Ability::Health_Regen);
        EXPECT_EQ(rolled.name, "Health_Regen --> " + std::to_string(static_cast<int>(rolled.value)));
    }
    EXPECT_EQ(values, (std::set<float>{1, 2, 3, 4}));
    engine::Random random(1);
    EXPECT_EQ((ItemCategoryData::AbilityClass{"", Ability::Damage, {3, 3}}.GetRandrom(random).value), 3);
}

// An era whose eight categories each hold one part and know their slot.
struct EraFixture {
    ItemPart part = Part("Part");
    // The vector gets its full size at once because the era keeps pointers to its elements;
    // growing it later could move them and leave those pointers dangling.
    std::vector<ItemCategoryData> categories{LevelItemDataTypeCount};
    LevelItemData era;
    EraFixture() {
        era.assetName = "Era";
        // The order must match the numeric values of LevelItemDataType, since the loop uses one
        // index both as the slot and as the position in this array.
        ItemCategoryData** fields[] = {&era.gun,        &era.helmet,     &era.shoes,      &era.body,
                                       &era.boundle_01, &era.boundle_02, &era.boundle_03, &era.boundle_04};
        for (int slot = 0; slot < LevelItemDataTypeCount; ++slot) {
            ItemCategoryData& c = categories[static_cast<size_t>(slot)];
            c.part = static_cast<LevelItemDataType>(slot);
            c.parts = {&part};
            c.isHp = true;
            c.maxLvl = 10;
            // A different maximum for each slot shows which category was used: Body is slot 3, so
            // at level 10 of 10 its hp is 10 * (3 + 1) = 40.
            c.maxHP = 10.0 * (slot + 1);
            *fields[slot] = &c;
        }
        era.probilties = {Offset(0)};
    }
};

TEST(LevelItemData, SlotsAreDrawnUniformlyFromTheEightCategories) {
    LogCapture quiet;
    EraFixture f;
    engine::Random random(5);
    std::map<LevelItemDataType, int> hits;
    for (int i = 0; i < 8000; ++i) ++hits[f.era.GetItem(random)->part];
    ASSERT_EQ(hits.size(), 8u);
    // 8,000 draws over 8 slots average 1,000 each with a standard deviation near 30, so a margin
    // of 150 is about five deviations.
    for (const auto& [slot, count] : hits) EXPECT_NEAR(count, 1000, 150) << TypeName(slot);
}

TEST(LevelItemData, RebuildsAnItemByItsSlotAndRefusesUnknownSlots) {
    EraFixture f;
    ItemCategoryData::Item item;
    item.part = LevelItemDataType::Body;
    item.lvl = 10;
    item.indexItem = 0;
    ASSERT_TRUE(f.era.UpdateValue(item));
    EXPECT_DOUBLE_EQ(item.hp.ToDouble(), 40);
    {
        LogCapture log;
        EXPECT_EQ(f.era.GetItemPart(item), &f.part);
        EXPECT_TRUE(log.Has("0_"));
    }
    for (int bad : {-1, 8, 1000}) {
        item.part = static_cast<LevelItemDataType>(bad);
        // The 7 is a marker: a refused slot must leave the item's values as they were, not merely
        // return false.
        item.hp = 7;
        EXPECT_FALSE(f.era.UpdateValue(item));
        EXPECT_DOUBLE_EQ(item.hp.ToDouble(), 7);
        EXPECT_EQ(f.era.GetItemPart(item), nullptr);
    }
    item.part = LevelItemDataType::Gun;
    item.indexItem = 3;
    EXPECT_EQ(f.era.GetItemPart(item), nullptr);
}

TEST(LevelItemData, LabelsShowEachRowsShare) {
    LevelItemData era;
    era.probilties = {Offset(1, 30), Offset(0, 60), Offset(-2, 10)};
    // The weights add up to 100, so each weight equals its percentage. A positive offset is shown
    // with a plus sign, zero without one.
    era.RebuildLabels();
    EXPECT_EQ(era.probilties[0].name, "30/100_30% -> +1");
    EXPECT_EQ(era.probilties[1].name, "60/100_60% -> 0");
    EXPECT_EQ(era.probilties[2].name, "10/100_10% -> -2");
    EXPECT_EQ(era.probilties[2].scale, 10);
}

TEST(ProbilityData, EraIsDrawnByWeightAndRemembered) {
    LogCapture quiet;
    EraFixture first, second;
    first.categories[0].stage = ItemCategoryData::Stage::Stage_01;
    for (auto& c : second.categories) c.stage = ItemCategoryData::Stage::Stage_02;
    ProbilityData level;
    level.assetName = "Forge_Test";
    // The first era has weight 0, so an ordinary draw lands on the second, at index 1. The stages
    // tell the two eras apart in the forged item, and the index is -1 until a draw has been made.
    level.probilties = {{"", 0, 0, &first.era}, {"", 100, 0, &second.era}};
    EXPECT_EQ(level.index(), -1);
    for (int seed = 0; seed < 100; ++seed) {
        engine::Random random(seed);
        const auto item = level.GetItem(random);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->stage, ItemCategoryData::Stage::Stage_02);
        EXPECT_EQ(level.index(), 1);
    }
    level.RebuildLabels();
    first.era.assetName = "Era_01";
    level.probilties[0].probilty = 25;
    level.probilties[1].probilty = 75;
    // The second rebuild follows a rename and new weights, so these texts show that labels are
    // made afresh from the current data.
    level.RebuildLabels();
    EXPECT_EQ(level.probilties[1].name, "75/100_75% -> Era");
    EXPECT_EQ(level.probilties[0].name, "25/100_25% -> Era_01");
}

TEST(ProbilityData, ALevelWithoutErasLogsInsteadOfCrashing) {
    ProbilityData level;
    level.assetName = "Empty";
    engine::Random random(1);
    LogCapture log;
    // An empty list yields row -1, which GetItem turns into an empty optional before any era
    // pointer is read.
    EXPECT_FALSE(level.GetItem(random));
    EXPECT_EQ(level.GetNumber(random), -1);
    EXPECT_TRUE(log.HasError("ProbilityData Empty: no era to forge from"));
}

// Both counters live in the tamper-resistant store and survive a restart.
TEST(SavedCounters, LastLvlAndIndexPriceAreKeptInTheStore) {
    LogCapture quiet;
    TempFolder dir;
    const auto folder = engine::DataFolder::Open(dir.Path());
    ASSERT_TRUE(folder);
    engine::StoreKey key{};
    key.fill(3);
    CategoryFixture f;
    ProbilityData level;
    level.assetName = "Forge_01";
    level.priceUpgrade.resize(3);
    {
        auto store = engine::SecureStore::Open(*folder, key);
        f.category.AttachStore(store.get());
        level.AttachStore(store.get());
        EXPECT_EQ(f.category.LastLvl(), 1);
        EXPECT_EQ(level.indexPrice(), 0);
        engine::Random random(1);
        f.category.GetLvl(random, std::vector<Row>{Offset(4)});
        level.indexPrice(2);
        // The flush puts the counters into the folder before this store is destroyed; the second
        // store is opened on the same folder with the same key and has to find them there.
        ASSERT_TRUE(store->Flush());
    }
    auto store = engine::SecureStore::Open(*folder, key);
    EXPECT_EQ(store->GetInt("LastLvlv_Test_Gun", 0), 5);
    EXPECT_EQ(store->GetInt("IndexForge_01", 0), 2);
    // A fresh category has no level in memory beyond the default 1, so the 5 read here, from 1 +
    // 4, must come from the store.
    CategoryFixture reloaded;
    reloaded.category.AttachStore(store.get());
    EXPECT_EQ(reloaded.category.LastLvl(), 5);

    // A count outside the steps is damage: corrected to none paid (logged, the value kept
    // under IndexForge_01Damaged), so the next price is never read past them.
    for (auto [saved, read] : {std::pair{99, 0}, std::pair{-4, 0}, std::pair{1, 1}}) {
        // The count is written straight to the store, past the indexPrice setter, to imitate a
        // damaged save. With three price steps, 99 and -4 are out of range and read as 0, while 1
        // is kept.
        store->SetInt("IndexForge_01", saved);
        level.AttachStore(store.get());
        EXPECT_EQ(level.indexPrice(), read) << saved;
    }
    EXPECT_EQ(store->GetInt("IndexForge_01Damaged", 0), 99) << "the first damage found stays";
}

}  // namespace
