#include <gtest/gtest.h>

#include "economy/currency/CurrencyTestSupport.h"
#include "forge/catalogue/ProbilityData.h"

namespace {

using namespace Korvel::system::Currency;
using Kind = Korvel::SpecialData::NameCurrency;

// Test balances: Gem 10, Potk 30.
class ForgeLevelUpgrade : public ::testing::Test, protected CurrencyScene {
protected:
    ForgeLevelUpgrade() {
        manager = &MakeManager();
        level.assetName = "Forge_01";
        level.priceUpgrade = {CurrencyNeeded(Kind::Gem, 4), CurrencyNeeded(Kind::Potk, 50)};
    }
    BigDouble Balance(Kind kind) { return manager->CountCurrency(static_cast<int>(kind)); }

    CurrencyManager* manager = nullptr;
    ProbilityData level;
};

TEST_F(ForgeLevelUpgrade, StepsArePaidInOrderAndOnlyCountWhenAsked) {
    EXPECT_FALSE(level.isMax());
    EXPECT_FLOAT_EQ(level.scaleUpgarde(), 0);
    EXPECT_EQ(level.nowPriceUpgrade().type, static_cast<int>(Kind::Gem));

    // Paid without counting: the step stays the next one.
    EXPECT_TRUE(level.Upgrade(false));
    EXPECT_EQ(Balance(Kind::Gem), BigDouble(6.0));
    EXPECT_EQ(level.indexPrice(), 0);

    EXPECT_TRUE(level.Upgrade(true));
    EXPECT_EQ(Balance(Kind::Gem), BigDouble(2.0));
    EXPECT_EQ(level.indexPrice(), 1);
    EXPECT_FLOAT_EQ(level.scaleUpgarde(), 0.5f);
    ASSERT_FALSE(analytics.resources.empty());
    EXPECT_EQ(analytics.resources.back().itemType, "Upgrade");
    EXPECT_EQ(analytics.resources.back().itemId, "Probilty");

    // 50 hammers asked, 30 held: nothing is spent and the counter does not move.
    EXPECT_FALSE(level.Upgrade(true));
    EXPECT_EQ(Balance(Kind::Potk), BigDouble(30.0));
    EXPECT_EQ(level.indexPrice(), 1);
}

TEST_F(ForgeLevelUpgrade, NothingIsLeftToPayOnceEveryStepIsPaid) {
    level.indexPrice(2);
    EXPECT_TRUE(level.isMax());
    EXPECT_FLOAT_EQ(level.scaleUpgarde(), 1);
    EXPECT_TRUE(level.nowPriceUpgrade().count.IsZero());
    EXPECT_FALSE(level.Upgrade(true));
    EXPECT_EQ(level.indexPrice(), 2);
    EXPECT_EQ(Balance(Kind::Gem), BigDouble(10.0));

    // A level without steps goes straight to its wait; its progress reads full, not 0/0.
    ProbilityData free;
    EXPECT_TRUE(free.isMax());
    EXPECT_FLOAT_EQ(free.scaleUpgarde(), 1);
}

}  // namespace
