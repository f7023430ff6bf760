/*
 * Checks the levels of a single upgrade and the formulas that fill its prices and values. The
 * first group buys levels with a set balance, then looks at what was paid, written to the save
 * blob and reported to analytics. The second needs no device fixture: it computes formula values
 * directly, then lets an UpgradeSetData write them into an UpgradeData.
 */
#include <gtest/gtest.h>

#include "support/DeviceFixture.h"
#include "upgrades/UpgradeData.h"
#include "upgrades/UpgradeSetData.h"

using Korvel::SpecialData::NameCurrency;
using Korvel::system::Currency::CurrencyNeeded;
using Korvel::Tool::Upgrade::UpgradeData;
using Korvel::Tool::Upgrade::UpgradeSetData;

namespace {

// Levels whose price is 10 x (level + 1) Gems, so each level's price tells it apart.
UpgradeData Upgrade(const std::string& name, int levels) {
    UpgradeData data;
    data.assetName = name;
    for (int i = 0; i < levels; ++i)
        data.levels.push_back({"icon" + std::to_string(i),
                               {{"damage", "", BigDouble(double(i))}},
                               CurrencyNeeded(NameCurrency::Gem, BigDouble(10.0 * (i + 1)))});
    return data;
}

}  // namespace

class UpgradeDataTest : public DeviceFixture {};

TEST_F(UpgradeDataTest, AFreshInstallStartsAtTheFirstLevelLocked) {
    UpgradeData data = Upgrade("Sword", 3);
    EXPECT_EQ(data.nowLevel()->sprite, "icon0");
    EXPECT_EQ(data.nextLevel()->sprite, "icon1");
    // Locked until OnLock is called, as the restart test below shows.
    EXPECT_FALSE(data.allowUpgrade());
    EXPECT_FALSE(data.max());
}

TEST_F(UpgradeDataTest, OneLevelIsAtItsMaximumAndItsNextLevelIsItself) {
    UpgradeData data = Upgrade("Single", 1);
    EXPECT_TRUE(data.max());
    EXPECT_EQ(data.nextLevel(), data.nowLevel());
    // Plenty of Gems, so the refusal can only come from the level limit.
    SetBalance(NameCurrency::Gem, 1000);
    EXPECT_FALSE(data.LevelUp());
    EXPECT_EQ(Balance(NameCurrency::Gem), BigDouble(1000.0));
}

TEST_F(UpgradeDataTest, ALevelUpPaysThePriceOfTheLevelLeftAndIsSavedAndReported) {
    UpgradeData data = Upgrade("Sword", 3);
    SetBalance(NameCurrency::Gem, 35);
    ASSERT_TRUE(data.LevelUp());  // leaves level 0: 10
    EXPECT_EQ(Balance(NameCurrency::Gem), BigDouble(25.0));
    EXPECT_EQ(blob.GetInt("IndexSword", -1), 1);
    // One successful level-up sends one design event, named after the asset.
    EXPECT_EQ(analytics.designs, std::vector<std::string>{"Upgrade:Sword"});
    ASSERT_TRUE(data.LevelUp());  // leaves level 1: 20
    EXPECT_EQ(Balance(NameCurrency::Gem), BigDouble(5.0));
    EXPECT_TRUE(data.max());
    EXPECT_FALSE(data.LevelUp());  // at the last level, though the price of level 2 is 30
    EXPECT_EQ(blob.GetInt("IndexSword", -1), 2);
}

TEST_F(UpgradeDataTest, AShortBalanceChangesNothing) {
    UpgradeData data = Upgrade("Sword", 3);
    // One Gem short of the 10 that leaving level 0 costs.
    SetBalance(NameCurrency::Gem, 9);
    EXPECT_FALSE(data.LevelUp());
    EXPECT_EQ(data.index, 0);
    EXPECT_EQ(Balance(NameCurrency::Gem), BigDouble(9.0));
    // Nothing may be written at all, not even an unchanged 0.
    EXPECT_FALSE(blob.Has("IndexSword"));
    EXPECT_TRUE(analytics.designs.empty());
}

TEST_F(UpgradeDataTest, LevelAndUnlockSurviveARestartAndAnOutOfRangeLevelIsKeptInside) {
    {
        UpgradeData data = Upgrade("Sword", 3);
        SetBalance(NameCurrency::Gem, 100);
        ASSERT_TRUE(data.LevelUp());
        // Despite its name this call unlocks: afterwards allowUpgrade() is true and "lockSword"
        // holds 1.
        data.OnLock();
    }
    Restart(60);
    UpgradeData again = Upgrade("Sword", 3);
    // No explicit load comes first: the saved level is there as soon as the upgrade is asked for
    // it.
    EXPECT_EQ(again.nowLevel()->sprite, "icon1");
    EXPECT_TRUE(again.allowUpgrade());
    EXPECT_EQ(blob.GetInt("lockSword", 0), 1);

    blob.SetInt("IndexSword", 7);  // the content lost levels since
    // Reads the index again; 7 is brought down to 2, the last of three levels.
    again.OnEnable();
    EXPECT_EQ(again.nowLevel()->sprite, "icon2");
}

TEST(Formule, GivesLinearAndGeometricValuesFromThePivot) {
    // The exponent or factor is level + pivot, here level - 1. Level 0 gives 100 x 2^-1 = 50 and 3
    // + 4 x (-1) = -1; level 1 gives the base values 100 and 3.
    UpgradeSetData::Formule geometric{true, BigDouble(100.0), BigDouble(2.0), -1, false};
    UpgradeSetData::Formule linear{false, BigDouble(3.0), BigDouble(4.0), -1, false};
    const double geometricValues[] = {50, 100, 200, 400};
    const double linearValues[] = {-1, 3, 7, 11};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(geometric.GetValue(i).ToDouble(), geometricValues[i]);
        EXPECT_DOUBLE_EQ(linear.GetValue(i).ToDouble(), linearValues[i]);
    }
}

TEST(Formule, RoundsThroughRoundWhenAsked) {
    struct Case {
        double b, expected;
    };
    // a + b * k with a = 0 and pivot 0, at level 1: the value is b.
    for (const Case& c : {Case{12.2, 13}, {0.004, 0}, {-0.05, 0}, {7, 7}, {1e18, 1e18}}) {
        SCOPED_TRACE(c.b);
        UpgradeSetData::Formule formule{false, BigDouble(0.0), BigDouble(c.b), 0, true};
        EXPECT_DOUBLE_EQ(formule.GetValue(1).ToDouble(), c.expected);
    }
    EXPECT_EQ(UpgradeSetData::Formule::RoundUp(12.2f), 13);
    // Up means towards positive infinity, so -0.5 becomes 0 and not -1.
    EXPECT_EQ(UpgradeSetData::Formule::RoundUp(-0.5f), 0);
}

TEST(UpgradeSetData, FillsEveryLevelsPriceAndValues) {
    UpgradeData data;
    // Two value slots for each level but one formula below: formulas are matched to slots by
    // position, and a slot without one is left alone.
    data.levels.assign(3, UpgradeData::Level{"", {{"damage", "", {}}, {"speed", "", {}}}, {}});
    UpgradeSetData set;
    set.data = &data;
    set.typePrice.type = int(NameCurrency::Upgrade);
    set.priceFormule = {true, BigDouble(10.0), BigDouble(3.0), 0, false};
    set.formules = {{false, BigDouble(1.0), BigDouble(2.0), 0, false}};  // the second slot keeps its value
    set.UpdateData();
    EXPECT_EQ(data.levels[2].price.type, int(NameCurrency::Upgrade));
    // Pivot 0 at level 2: the price is 10 x 3^2 = 90, the first value 1 + 2 x 2 = 5.
    EXPECT_DOUBLE_EQ(data.levels[2].price.count.ToDouble(), 90);
    EXPECT_DOUBLE_EQ(data.levels[2].values[0].value.ToDouble(), 5);
    EXPECT_TRUE(data.levels[2].values[1].value.IsZero());
}
