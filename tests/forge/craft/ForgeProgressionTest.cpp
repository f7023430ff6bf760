#include <gtest/gtest.h>

#include "ForgeFixture.h"
#include "economy/currency/CurrencyData.h"
#include "forge/catalogue/LevelItemData.h"
#include "forge/catalogue/ProbilityData.h"
#include "platform/content/ContentReader.h"

namespace {

using namespace forge_test;

// What an item forged at a level sells for on average: its eras by weight, its slots alike,
// each at a quarter of its category's levels (where a player's items stand for a while).
double MeanSale(const ProbilityData& level) {
    double weights = 0, sum = 0;
    for (const ProbilityData::Probilty& row : level.probilties) {
        double era = 0;
        for (const ItemCategoryData* category : row.item->Categories()) {
            Item item;
            item.lvl = std::max(1, category->maxLvl / 4);
            era += category->UpdateValue(item).price.ToDouble() / LevelItemDataTypeCount;
        }
        sum += row.probilty * era;
        weights += row.probilty;
    }
    return sum / weights;
}

// The forge levels make a progression: the first level-up within the first minutes, later
// ones hours apart, every step paid in coins that battles and sales of that level's items
// bring in.
TEST_F(ForgeFixture, ForgeLevelsSpaceTheLevelUpsAndArePaidInCoins) {
    engine::ContentReader reader(SourceDir() / "assets" / "data");
    const auto currencies = Korvel::system::Currency::CurrencyData::Load(reader);
    ASSERT_TRUE(currencies) << reader.Report();
    const BigDouble startingCoins = currencies->currencies.at(0).firstCount;

    const std::vector<ProbilityData>& levels = catalogue->probilities();
    ASSERT_GE(levels.size(), 10u);
    BigDouble first = 0;
    for (const auto& step : levels[0].priceUpgrade) first += step.count;
    EXPECT_LE(first, startingCoins) << "a new player cannot pay the first level-up";
    EXPECT_LE(levels[0].timeToLvlUp, 120);

    BigDouble previousTotal = 0;
    for (size_t l = 0; l + 1 < levels.size(); ++l) {
        const ProbilityData& level = levels[l];
        BigDouble total = 0;
        for (const auto& step : level.priceUpgrade) {
            EXPECT_EQ(step.type, static_cast<int>(Kind::Coin)) << level.assetName;
            total += step.count;
        }
        EXPECT_GT(total, previousTotal) << level.assetName;
        previousTotal = total;
        // Between twenty and four hundred of the level's own items sold pay for it.
        const double items = total.ToDouble() / MeanSale(level);
        EXPECT_GE(items, 20) << level.assetName;
        EXPECT_LE(items, 400) << level.assetName;
    }
    // Hours apart from the middle on; the last waits most of a play day.
    EXPECT_GE(levels[levels.size() / 2].timeToLvlUp, 3600);
    EXPECT_GE(levels[levels.size() - 2].timeToLvlUp, 5 * 3600);
}

}  // namespace
