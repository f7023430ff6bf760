/*
 * Pins down how big amounts become short texts and how they turn into whole numbers. Tables of
 * inputs and expected results drive the formatters and the three conversions, with values chosen
 * at the edges: rounding carries, sign changes, the int32 limits, NaN and infinity. The
 * conversions differ on purpose: ToInt cuts towards zero, while RoundUp and Round go towards the
 * larger number.
 */
#include <gtest/gtest.h>

#include <limits>

#include "economy/currency/BigDoubleExtensions.h"

namespace {

// One amount with its text from FormatCash and from FormatCashInt.
struct FormatCase {
    BigDouble amount;
    const char* cash;
    const char* cashInt;
};

// The display table, plus the carries, the repeated "B", negatives and the ends of the
// suffix table.
TEST(AmountFormat, ShortFormsOfTheDisplayTable) {
    // The two texts differ only for small amounts, where FormatCashInt drops the fraction: 7.5
    // gives "8" and -7.5 gives "-8", halves going away from zero. With a suffix both keep up to
    // three digits, so 25500 is "25.5K" in either.
    const FormatCase cases[] = {
        {0.0, "0", "0"},
        {0.25, "0.25", "0"},
        {7.5, "7.5", "8"},
        {56.78, "56.8", "57"},
        {567.8, "568", "568"},
        {1500.0, "1.5K", "1.5K"},
        {25500.0, "25.5K", "25.5K"},
        {123456.0, "123K", "123K"},
        {1e6, "1M", "1M"},
        {2.5e9, "2.5B", "2.5B"},
        {3e18, "3B", "3B"},
        // Rounding carries into a fourth digit rather than switching suffix.
        {999999.0, "1000K", "1000K"},
        {1e18, "1B", "1B"},
        {1e9, "1B", "1B"},
        {99.5, "99.5", "100"},
        {100.0, "100", "100"},
        {0.005, "0.01", "0"},
        {0.5, "0.5", "1"},
        {0.004, "0", "0"},
        {BigDouble(1.0, -30), "0", "0"},
        {-1500.0, "-1.5K", "-1.5K"},
        {-7.5, "-7.5", "-8"},
        {-0.001, "0", "0"},
        {BigDouble(1.0, 35), "100G", "100G"},
        // Past the suffix table: scientific, kept in standard form.
        {BigDouble(1.5, 36), "1.5E+36", "1.5E+36"},
        {BigDouble(9.999, 40), "1E+41", "1E+41"},
        {BigDouble(-2.0, 100), "-2E+100", "-2E+100"},
        {BigDouble::NaN(), "NaN", "NaN"},
        {BigDouble::PositiveInfinity(), "Infinity", "Infinity"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(FormatCash(c.amount), c.cash) << c.amount.ToString();
        EXPECT_EQ(FormatCashInt(c.amount), c.cashInt) << c.amount.ToString();
    }
}

TEST(AmountFormat, ToIntTruncatesAndSaturates) {
    // 3e9 lies above the limit of 2147483647 and so gives that limit instead of wrapping round.
    constexpr int32_t maxInt = std::numeric_limits<int32_t>::max();
    constexpr int32_t minInt = std::numeric_limits<int32_t>::min();
    const std::pair<BigDouble, int32_t> cases[] = {
        {0.0, 0},          {12.5, 12},       {-12.5, -12},       {0.99, 0},
        {1e6, 1000000},    {3e9, maxInt},    {-3e9, minInt},     {BigDouble(5.0, 400), maxInt},
        {BigDouble(-5.0, 400), minInt},      {BigDouble(1.0, -400), 0}, {BigDouble::NaN(), 0},
        {BigDouble::PositiveInfinity(), maxInt},
    };
    for (const auto& [amount, expected] : cases) EXPECT_EQ(ToInt(amount), expected) << amount.ToString();
}

// Going up means towards zero for negatives: -2.5 gives -2. NaN gives 0, and 1e12 stops at the
// int32 maximum.
TEST(AmountFormat, RoundUpIsTheCeilingWithinRange) {
    const std::pair<double, int32_t> cases[] = {
        {0.0, 0}, {2.0, 2}, {2.1, 3}, {-2.5, -2}, {-0.5, 0}, {1e12, std::numeric_limits<int32_t>::max()},
        {-1e12, std::numeric_limits<int32_t>::min()}, {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [x, expected] : cases) EXPECT_EQ(RoundUp(x), expected) << x;
}

// 12.1 becomes 13 and -12.7 becomes -12, yet 0.05 becomes 0 where a plain ceiling would give 1.
TEST(AmountFormat, RoundGoesUpExceptForTinyAndHugeAmounts) {
    const std::pair<BigDouble, BigDouble> cases[] = {
        {0.05, 0.0},        // magnitude below 0.1
        {0.5, 1.0},         // exponent -1 rounds up
        {12.1, 13.0},       {12.0, 12.0},        {-12.7, -12.0},
        {BigDouble(1.23456789, 17), BigDouble(1.23456789, 17)},  // unchanged from 10^17 on
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(Round(value), expected) << value.ToString();
    // NaN is asked for with IsNaN(), apart from the table's comparisons by equality.
    EXPECT_TRUE(Round(BigDouble::NaN()).IsNaN());
}

}  // namespace
