/*
 * Checks BigDouble, a number held as a double mantissa and an int64 exponent of ten. The first
 * tests fix the standard form, with the mantissa's size from 1 up to but not including 10, on
 * which the later ones rely when they compare results with ==. Arithmetic, comparison, powers and
 * rounding are then tested inside and beyond the range of double, followed by the text and JSON
 * forms. Random inputs use fixed seeds, so a failure repeats on the next run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "platform/numeric/BigDouble.h"

namespace {
const double Inf = std::numeric_limits<double>::infinity();
const double NaNValue = std::numeric_limits<double>::quiet_NaN();
}  // namespace

TEST(BigDoubleForm, ValuesAreKeptInStandardForm) {
    struct Case {
        BigDouble value;
        double mantissa;
        int64_t exponent;
    };
    // The constructor shifts the mantissa into range and corrects the exponent: (15, 2) is 1500
    // and becomes 1.5 and 3, while (0.001, 5) is 100 and becomes 1 and 2. Zero and infinity drop
    // whatever exponent they were given, so each has one representation.
    const std::vector<Case> cases = {
        {BigDouble(0.0), 0, 0},
        {BigDouble(-0.0), 0, 0},
        {BigDouble(1500.0), 1.5, 3},
        {BigDouble(0.25), 2.5, -1},
        {BigDouble(-7.0), -7, 0},
        {BigDouble(9.999999999999998), 9.999999999999998, 0},
        {BigDouble(15.0, 2), 1.5, 3},
        {BigDouble(0.001, 5), 1, 2},
        {BigDouble(0.0, 77), 0, 0},
        {BigDouble(-250.0, -10), -2.5, -8},
        {BigDouble(1e300), 1, 300},
        {BigDouble(Inf, 12), Inf, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.ToString());
        EXPECT_DOUBLE_EQ(c.value.Mantissa(), c.mantissa);
        EXPECT_EQ(c.value.Exponent(), c.exponent);
    }
    const BigDouble tiny(5e-324);  // the smallest denormal
    // The value is about 4.94e-324, and a power of ten that small is itself at the edge of double,
    // so scaling in one step could lose the mantissa.
    EXPECT_EQ(tiny.Exponent(), -324);
    EXPECT_GE(std::fabs(tiny.Mantissa()), 1);
    EXPECT_LT(std::fabs(tiny.Mantissa()), 10);
    EXPECT_TRUE(BigDouble(NaNValue, 5).IsNaN());
    EXPECT_EQ(BigDouble(NaNValue, 5).Exponent(), 0);
}

TEST(BigDoubleForm, WholeNumbersSurviveTheRoundTripAndIntegerArithmetic) {
    // Amounts are mostly whole; a sum that comes back as 1524.9999 would truncate wrong.
    for (int64_t i = -20000; i <= 2000000; i += 7) ASSERT_EQ(BigDouble(double(i)).ToDouble(), double(i)) << i;
    std::mt19937_64 rng(42);
    std::uniform_int_distribution<int64_t> draw(0, 10'000'000);
    for (int k = 0; k < 20000; ++k) {
        const int64_t a = draw(rng), b = draw(rng);
        ASSERT_EQ((BigDouble(double(a)) + BigDouble(double(b))).ToDouble(), double(a + b)) << a << "+" << b;
        ASSERT_EQ((BigDouble(double(a)) - BigDouble(double(b))).ToDouble(), double(a - b)) << a << "-" << b;
        // Factors stay below 3000, so products reach at most 2999 * 2999 = 8994001, within the
        // size of the sums tested above.
        ASSERT_EQ((BigDouble(double(a % 3000)) * BigDouble(double(b % 3000))).ToDouble(), double((a % 3000) * (b % 3000)));
    }
}

TEST(BigDoubleForm, ShortDecimalsKeepTheirDigits) {
    std::mt19937_64 rng(3);
    std::uniform_int_distribution<int64_t> cents(-100'000'000, 100'000'000);
    for (int k = 0; k < 100000; ++k) {
        // Amounts with two decimals, up to a million either way, must come back as the very same
        // double, not just a close one.
        const double x = double(cents(rng)) / 100;
        ASSERT_EQ(BigDouble(x).ToDouble(), x) << x;
    }
    // Plain double addition gives 0.30000000000000004 here; the sum must match that result, not
    // the ideal 0.3.
    EXPECT_EQ((BigDouble(0.1) + BigDouble(0.2)).ToDouble(), 0.1 + 0.2);
    EXPECT_EQ((BigDouble(1234.56) * BigDouble(3.0)).ToString(), BigDouble::FormatGeneral(1234.56 * 3));
}

TEST(BigDoubleArithmetic, WorksBeyondTheDoubleRange) {
    // Double ends near 1.8e308, so the operands could not be held as plain doubles and the work
    // must be done on mantissa and exponent.
    const BigDouble a(2.0, 400), b(4.0, 400);
    EXPECT_EQ(a + b, BigDouble(6.0, 400));
    EXPECT_EQ(b - a, BigDouble(2.0, 400));
    EXPECT_EQ(a * b, BigDouble(8.0, 800));
    EXPECT_EQ(b / a, BigDouble(2.0));
    EXPECT_EQ(a - a, BigDouble());
    EXPECT_EQ((a - a).Exponent(), 0);
    // Leaving the type loses the range: too large becomes infinity, too small becomes 0.
    EXPECT_EQ(a.ToDouble(), Inf);
    EXPECT_EQ(BigDouble(2.0, -400).ToDouble(), 0.0);
    // A term too small to reach the mantissa leaves the sum unchanged.
    EXPECT_EQ(a + BigDouble(1.0, 380), a);
    // 1e3 is 1e-17 of 1e20, less than half a step of a double near 1, so the sum stays 1e20. The
    // long literal rounds to 1 as well.
    EXPECT_EQ(BigDouble(1.0, 20) + BigDouble(1.0, 3), BigDouble(1.00000000000000001, 20));
    EXPECT_DOUBLE_EQ((BigDouble(1.0, 16) + BigDouble(1.0)).Mantissa(), 1.0000000000000001);
    // 1.5 * 8 = 12 with exponent 10 - 3 = 7, which has to be brought back to 1.2 and 8.
    EXPECT_EQ((BigDouble(1.5, 10) * BigDouble(8.0, -3)), BigDouble(1.2, 8));
    EXPECT_EQ(-BigDouble(3.0, 50), BigDouble(-3.0, 50));
    EXPECT_EQ(BigDouble(-3.0, 50).Abs(), BigDouble(3.0, 50));
    EXPECT_EQ((-BigDouble()).Mantissa(), 0.0);
    // Negative zero equals 0 under ==, so the line above cannot detect it; the sign bit can.
    EXPECT_FALSE(std::signbit((-BigDouble()).Mantissa()));
}

TEST(BigDoubleArithmetic, ExponentOverflowGoesToInfinityOrZero) {
    // Exponents this near the int64 limits overflow when added or subtracted. Signed overflow is
    // undefined in C++, so it has to be caught before the sum is formed; the result is then
    // infinity or zero by direction.
    const BigDouble huge(5.0, std::numeric_limits<int64_t>::max() - 1);
    EXPECT_EQ(huge * huge, BigDouble::PositiveInfinity());
    EXPECT_EQ(-huge * huge, BigDouble::NegativeInfinity());
    const BigDouble small(5.0, std::numeric_limits<int64_t>::min() + 1);
    EXPECT_EQ(small * small, BigDouble());
    // Division subtracts the exponents, so a very small number over a very large one runs off the
    // low end.
    EXPECT_EQ(small / huge, BigDouble());
    EXPECT_EQ(huge / small, BigDouble::PositiveInfinity());
}

TEST(BigDoubleArithmetic, FollowsIeeeRulesForNaNAndInfinities) {
    const BigDouble inf = BigDouble::PositiveInfinity(), ninf = BigDouble::NegativeInfinity();
    EXPECT_TRUE((inf - inf).IsNaN());
    EXPECT_TRUE((inf * BigDouble()).IsNaN());
    EXPECT_TRUE((BigDouble() / BigDouble()).IsNaN());
    EXPECT_TRUE((BigDouble::NaN() + BigDouble(1.0)).IsNaN());
    EXPECT_EQ(inf + BigDouble(5.0, 900), inf);
    // Division by zero gives an infinity with the sign of the dividend, and only zero over zero
    // gives NaN.
    EXPECT_EQ(BigDouble(1.0) / BigDouble(), inf);
    EXPECT_EQ(BigDouble(-1.0, 300) / BigDouble(), ninf);
    EXPECT_EQ(BigDouble(7.0, 900) / inf, BigDouble());
    EXPECT_EQ(ninf * BigDouble(-2.0), inf);
    EXPECT_EQ(inf.ToDouble(), Inf);
    EXPECT_TRUE(std::isnan(BigDouble::NaN().ToDouble()));
}

TEST(BigDoubleCompare, OrdersLikePlainNumbersAcrossSignsAndExponents) {
    // Listed from smallest to largest, so position alone decides the expected answer. Below zero
    // the exponent works the other way round: -9e5 comes before -1e5, and -1e400 before both.
    const std::vector<BigDouble> ascending = {
        BigDouble::NegativeInfinity(), BigDouble(-1.0, 400), BigDouble(-9.0, 5), BigDouble(-1.0, 5),
        BigDouble(-5.0), BigDouble(-1.0, -3), BigDouble(), BigDouble(1.0, -300), BigDouble(1.0, -3),
        BigDouble(2.0), BigDouble(2.5), BigDouble(1.0, 400), BigDouble::PositiveInfinity(),
    };
    for (size_t i = 0; i < ascending.size(); ++i) {
        // Every pair is compared in both orders and each value with itself, which covers equality
        // too.
        for (size_t j = 0; j < ascending.size(); ++j) {
            SCOPED_TRACE(ascending[i].ToString() + " vs " + ascending[j].ToString());
            EXPECT_EQ(ascending[i] < ascending[j], i < j);
            EXPECT_EQ(ascending[i] <= ascending[j], i <= j);
            EXPECT_EQ(ascending[i] > ascending[j], i > j);
            EXPECT_EQ(ascending[i] >= ascending[j], i >= j);
            EXPECT_EQ(ascending[i] == ascending[j], i == j);
            EXPECT_EQ(ascending[i] != ascending[j], i != j);
        }
    }
}

TEST(BigDoubleCompare, NaNIsUnorderedWithEverything) {
    const BigDouble nan = BigDouble::NaN();
    // NaN is also compared with itself, so == may not take a shortcut on identical parts. As all
    // four order tests are false, !(a < b) does not mean a >= b.
    for (const BigDouble& other : {nan, BigDouble(), BigDouble(3.0), BigDouble::PositiveInfinity()}) {
        EXPECT_FALSE(nan < other);
        EXPECT_FALSE(nan > other);
        EXPECT_FALSE(nan <= other);
        EXPECT_FALSE(nan >= other);
        EXPECT_FALSE(nan == other);
        EXPECT_TRUE(nan != other);
    }
    // Plain numbers on one side convert implicitly.
    EXPECT_TRUE(BigDouble(1500.0) > 1000);
    // Here the plain number stands on the left, which works only if the comparison converts either
    // operand.
    EXPECT_TRUE(0 < BigDouble(1.0, -5));
}

TEST(BigDoublePow, WholePowersAreExactAndOthersGoThroughLogarithms) {
    EXPECT_EQ(BigDouble::Pow(BigDouble(10.0), 3), BigDouble(1000.0));
    EXPECT_EQ(BigDouble::Pow(BigDouble(2.0), 10), BigDouble(1024.0));
    EXPECT_EQ(BigDouble::Pow(BigDouble(-2.0), 3), BigDouble(-8.0));
    EXPECT_EQ(BigDouble::Pow(BigDouble(-2.0), 4), BigDouble(16.0));
    // A negative whole power is the reciprocal of the positive one: 1 / 100 is 1 and -2.
    EXPECT_EQ(BigDouble::Pow(BigDouble(10.0), -2), BigDouble(1.0, -2));
    EXPECT_EQ(BigDouble::Pow(BigDouble(3.0, 200), 0), BigDouble(1.0));
    // The exponent is multiplied by the power, 1000 * 2.5 = 2500, and the mantissa 1 stays 1.
    EXPECT_EQ(BigDouble::Pow(BigDouble(1.0, 1000), 2.5), BigDouble(1.0, 2500));
    EXPECT_EQ(BigDouble::Pow10(45), BigDouble(1.0, 45));
    EXPECT_DOUBLE_EQ(BigDouble::Pow(BigDouble(4.0), 0.5).ToDouble(), 2.0);
    // The tolerance is relative, one part in 10^9, since a result obtained through logarithms is
    // not exact to the last digit.
    EXPECT_NEAR(BigDouble::Pow(BigDouble(1.15), 37.5).ToDouble(), std::pow(1.15, 37.5), 1e-9 * std::pow(1.15, 37.5));

    const BigDouble big = BigDouble::Pow(BigDouble(1.07), 10000);
    EXPECT_EQ(big.Exponent(), 293);  // 10000 * log10(1.07) = 293.84
    // The result is near 10^294, so it is compared by logarithm, where the allowed error does not
    // depend on its size.
    EXPECT_NEAR(big.Log10(), 10000 * std::log10(1.07), 1e-9);
    const BigDouble bigFraction = BigDouble::Pow(BigDouble(1.07), 10000.5);
    EXPECT_NEAR(bigFraction.Log10(), 10000.5 * std::log10(1.07), 1e-9);

    // A negative base has a real result only for whole powers, so a power of 0.5 gives NaN.
    EXPECT_TRUE(BigDouble::Pow(BigDouble(-2.0), 0.5).IsNaN());
    EXPECT_EQ(BigDouble::Pow(BigDouble(), 2), BigDouble());
    EXPECT_EQ(BigDouble::Pow(BigDouble(), -1), BigDouble::PositiveInfinity());
    EXPECT_EQ(BigDouble::Pow(BigDouble(2.0), Inf), BigDouble::PositiveInfinity());
    EXPECT_EQ(BigDouble::Pow(BigDouble(0.5), Inf), BigDouble());
    // The logarithm of 9e10 is about 10.95; times 1e300 it is far beyond int64, so it must become
    // infinity before it is cast to an exponent.
    EXPECT_EQ(BigDouble::Pow(BigDouble(9.0, 10), 1e300), BigDouble::PositiveInfinity());
}

TEST(BigDoubleRounding, FloorCeilingAndRound) {
    struct Case {
        BigDouble value;
        double floor, ceiling, round;
    };
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Values smaller than 1 need care
    // because their exponent is negative: the floor of -1e-300 is still -1 and the ceiling of
    // 1e-300 is 1.
    const std::vector<Case> cases = {
        {BigDouble(2.5), 2, 3, 3},       {BigDouble(-2.5), -3, -2, -3},   {BigDouble(0.4), 0, 1, 0},
        {BigDouble(0.5), 0, 1, 1},       {BigDouble(-0.5), -1, 0, -1},    {BigDouble(-0.04), -1, 0, 0},
        {BigDouble(1.0, -300), 0, 1, 0}, {BigDouble(-1.0, -300), -1, 0, 0}, {BigDouble(7.0), 7, 7, 7},
        {BigDouble(123456.75), 123456, 123457, 123457},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.ToString());
        EXPECT_EQ(BigDouble::Floor(c.value), BigDouble(c.floor));
        EXPECT_EQ(BigDouble::Ceiling(c.value), BigDouble(c.ceiling));
        EXPECT_EQ(BigDouble::Round(c.value), BigDouble(c.round));
    }
    const BigDouble huge(1.234, 30);
    // A double mantissa has about 16 digits, so at exponent 30 no fraction is left and the value
    // must pass through unchanged.
    EXPECT_EQ(BigDouble::Floor(huge), huge);
    EXPECT_EQ(BigDouble::Ceiling(huge), huge);
    EXPECT_TRUE(BigDouble::Round(BigDouble::NaN()).IsNaN());
}

TEST(BigDoubleText, DefaultTextForm) {
    // Plain digits are used from 0.00001 up to 1e14; 1e15 and 1e-6 switch to the exponent form.
    // The exponent is padded to two digits at -6 but not at -7, and both spellings are part of the
    // expected text.
    const std::vector<std::pair<BigDouble, std::string>> cases = {
        {BigDouble::NaN(), "NaN"},
        {BigDouble::PositiveInfinity(), "Infinity"},
        {BigDouble::NegativeInfinity(), "-Infinity"},
        {BigDouble(), "0"},
        {BigDouble(1500.0), "1500"},
        {BigDouble(12.5), "12.5"},
        {BigDouble(-2.5), "-2.5"},
        {BigDouble(123456.0), "123456"},
        {BigDouble(1.0 / 3), "0.3333333333333333"},
        {BigDouble(0.1), "0.1"},
        {BigDouble(1e14), "100000000000000"},
        {BigDouble(1e15), "1E+15"},
        {BigDouble(1.5, 20), "1.5E+20"},
        {BigDouble(1.5, 21), "1.5E+21"},
        {BigDouble(1.0, 21), "1E+21"},
        {BigDouble(-4.25, 300), "-4.25E+300"},
        {BigDouble(1.0, -5), "0.00001"},
        {BigDouble(1.0, -6), "1E-06"},
        {BigDouble(2.0, -7), "2E-7"},
        {BigDouble(3.0, -10), "3E-10"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(value.ToString(), text);
}

TEST(BigDoubleJson, WritesMantissaThenExponentAndReadsLeniently) {
    nlohmann::ordered_json j = BigDouble(1500.0);
    // The ordered JSON type keeps members in the order they were written, so this comparison also
    // fixes the order of the two.
    EXPECT_EQ(j.dump(), R"({"Mantissa":1.5,"Exponent":3})");
    EXPECT_EQ(nlohmann::ordered_json(BigDouble()).dump(), R"({"Mantissa":0.0,"Exponent":0})");

    // Names match in any case, and (15, 2) is brought to standard form on reading. A missing
    // member or one of the wrong type counts as 0, so a broken value reads as zero and does not
    // throw.
    EXPECT_EQ(nlohmann::ordered_json::parse(R"({"mantissa":2.5,"EXPONENT":-1})").get<BigDouble>(), BigDouble(0.25));
    EXPECT_EQ(nlohmann::ordered_json::parse(R"({"Mantissa":15,"Exponent":2})").get<BigDouble>(), BigDouble(1500.0));
    EXPECT_EQ(nlohmann::ordered_json::parse(R"({"Mantissa":4})").get<BigDouble>(), BigDouble(4.0));
    EXPECT_EQ(nlohmann::ordered_json::parse(R"({"Exponent":"x","Mantissa":"y"})").get<BigDouble>(), BigDouble());
    EXPECT_EQ(nlohmann::ordered_json::parse("[1,2]").get<BigDouble>(), BigDouble());
    // JSON has no NaN and the library writes it as null, so a null mantissa must mean NaN, unlike
    // the text "y" above.
    EXPECT_TRUE(nlohmann::ordered_json::parse(R"({"Mantissa":null,"Exponent":0})").get<BigDouble>().IsNaN());
    EXPECT_TRUE(nlohmann::ordered_json(BigDouble::NaN()).get<BigDouble>().IsNaN());

    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> m(-9.99, 9.99);
    // Exponents up to 5000 either way go far beyond double, so the round trip works only if both
    // parts are stored separately and the mantissa is written with enough digits to restore it
    // exactly.
    std::uniform_int_distribution<int64_t> e(-5000, 5000);
    for (int k = 0; k < 200; ++k) {
        const BigDouble v(m(rng), e(rng));
        const auto text = nlohmann::ordered_json(v).dump();
        ASSERT_EQ(nlohmann::ordered_json::parse(text).get<BigDouble>(), v) << text;
    }
}
