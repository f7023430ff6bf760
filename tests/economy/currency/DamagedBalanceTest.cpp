/*
 * Checks how saved balance texts are read back when the manager is built. A balance is stored as
 * two texts, a mantissa and a power of ten, under keys ending in the currency name. Tests seed
 * those keys in the fake blob, call MakeManager, then compare the error log, the balance and the
 * keys. A pair that can't be read is copied to the Damaged keys, logs one error and is replaced by
 * the first balance.
 */
#include <gtest/gtest.h>

#include "CurrencyTestSupport.h"
#include "support/LogCapture.h"

namespace {

using namespace Korvel::system::Currency;

class DamagedBalanceTest : public ::testing::Test, protected CurrencyScene {};

TEST(DamagedBalance, UnreadableTextsAreKeptAndTheFirstBalanceRestarts) {
    struct Case {
        const char* mantissa;
        const char* exponent;  // nullptr: key absent
    };
    // Each row spoils one thing: malformed numbers, a fractional, missing or far too large
    // exponent, values that aren't finite, a decimal comma, an empty text.
    const Case cases[] = {{"1.2.3", "2"}, {"abc", "2"}, {"1.5", "x"}, {"1.5", "2.5"}, {"1.5", nullptr},
                          {"1.5", "99999999999999999999"}, {"nan", "0"}, {"inf", "0"}, {"1,5", "2"}, {"", "2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mantissa) + " / " + (c.exponent ? c.exponent : "(absent)"));
        // A new scene for each row, since a backup left by an earlier row would be kept in place
        // of this one.
        CurrencyScene fresh;
        fresh.blob.values["currencyMantissa_Gem"] = c.mantissa;
        if (c.exponent) fresh.blob.values["currencyExponen_Gem"] = c.exponent;
        LogCapture log;
        CurrencyManager& manager = fresh.MakeManager();

        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("Gem"), std::string::npos);
        EXPECT_EQ(fresh.blob.values.at("currencyMantissaDamaged_Gem"), c.mantissa);
        // A missing exponent is backed up as an empty text, so both Damaged keys exist afterwards.
        EXPECT_EQ(fresh.blob.values.at("currencyExponenDamaged_Gem"), c.exponent ? c.exponent : "");
        EXPECT_EQ(manager.CountCurrency("Gem"), BigDouble(10.0));
        // The keys are readable again.
        EXPECT_EQ(fresh.blob.values.at("currencyMantissa_Gem"), "1");
        // The first balance 10 is 1 x 10^1, hence "1" in both keys.
        EXPECT_EQ(fresh.blob.values.at("currencyExponen_Gem"), "1");
        // Other balances are untouched.
        EXPECT_FALSE(fresh.blob.Has("currencyMantissaDamaged_Coin"));
    }
}

TEST_F(DamagedBalanceTest, TolerantFormsStillRead) {
    // Spaces and a plus sign are accepted: 2.5 x 10^3 = 2500.
    blob.values["currencyMantissa_Gem"] = " +2.5 ";
    blob.values["currencyExponen_Gem"] = "+3";
    blob.values["currencyMantissa_Coin"] = "1e1";  // brought to standard form
    // 1e1 x 10^-1 = 10 x 0.1 = 1.
    blob.values["currencyExponen_Coin"] = "-1";
    LogCapture log;
    CurrencyManager& manager = MakeManager();
    EXPECT_TRUE(log.errors.empty());
    EXPECT_EQ(manager.CountCurrency("Gem"), BigDouble(2500.0));
    EXPECT_EQ(manager.CountCurrency("Coin"), BigDouble(1.0));
}

TEST_F(DamagedBalanceTest, AnEarlierBackupIsNeverOverwritten) {
    blob.values["currencyMantissaDamaged_Gem"] = "first damage";
    blob.values["currencyExponenDamaged_Gem"] = "7";
    blob.values["currencyMantissa_Gem"] = "second damage";
    blob.values["currencyExponen_Gem"] = "1";
    LogCapture log;
    MakeManager();
    // The new damage is still logged, although its texts don't replace the backup.
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(blob.values.at("currencyMantissaDamaged_Gem"), "first damage");
    EXPECT_EQ(blob.values.at("currencyExponenDamaged_Gem"), "7");
}

// Only a balance never saved is a first run; a saved empty text lost a balance like any
// other damage and is kept.
TEST_F(DamagedBalanceTest, AnEmptyMantissaIsDamageNotAFirstRun) {
    blob.values["currencyMantissa_Gem"] = "";
    // The exponent is unreadable as well, and must reach the backup even though the mantissa has
    // nothing to keep.
    blob.values["currencyExponen_Gem"] = "garbage";
    LogCapture log;
    CurrencyManager& manager = MakeManager();
    EXPECT_EQ(log.errors.size(), 1u);
    EXPECT_EQ(manager.CountCurrency("Gem"), BigDouble(10.0));
    EXPECT_EQ(blob.values.at("currencyExponenDamaged_Gem"), "garbage");
    EXPECT_EQ(blob.values.at("currencyExponen_Gem"), "1");
}

}  // namespace
