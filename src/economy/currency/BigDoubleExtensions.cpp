/*
 * Turns amounts into short display texts and 32-bit integers. Both text forms go through
 * FormatShort, which picks a suffix from the exponent, rounds to a scaled integer with Scaled and
 * prints that with FixedText, so no float is ever printed directly. The integer conversions test
 * for not-a-number and the range limits before casting, because an out-of-range cast is undefined.
 */
#include "economy/currency/BigDoubleExtensions.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "core/AmountSuffixes.h"

namespace {

// `n` / 10^decimals as text: trailing zero decimals dropped, the point with them.
std::string FixedText(int64_t n, int decimals) {
    if (n == 0) return "0";
    std::string sign = n < 0 ? "-" : "";
    const uint64_t magnitude = static_cast<uint64_t>(std::llabs(n));
    uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;
    std::string text = sign + std::to_string(magnitude / scale);
    uint64_t fraction = magnitude % scale;
    if (fraction == 0) return text;
    std::string digits = std::to_string(fraction);
    // Restores the leading zeros that to_string drops: 105 with two decimals has the fraction 5,
    // padded to "05", giving "1.05". The fraction is not zero here, so the trimming below always
    // stops at a digit.
    digits.insert(0, static_cast<size_t>(decimals) - digits.size(), '0');
    while (digits.back() == '0') digits.pop_back();
    return text + "." + digits;
}

// `value` rounded half away from zero to `decimals` places, in 32-bit floats as the
// display has always computed it.
int64_t Scaled(float value, int decimals) {
    float factor = 1;
    for (int i = 0; i < decimals; ++i) factor *= 10;
    return static_cast<int64_t>(std::round(value * factor));
}

std::string FormatShort(const BigDouble& amount, bool wholeBelowHundred) {
    if (!amount.IsFinite()) return amount.ToString();
    const float m = static_cast<float>(amount.Mantissa());
    const int64_t e = amount.Exponent();
    if (wholeBelowHundred && e <= 1) return FixedText(Scaled(m * std::pow(10.f, static_cast<float>(e)), 0), 0);
    if (e < 0) return FixedText(Scaled(m * std::pow(10.f, static_cast<float>(e)), 2), 2);

    // k picks the suffix and r tells how many extra digits stand before the point. For 2.55e4, k
    // is 1 and r is 1, giving "25.5K". Decimals shrink as r grows, keeping about three digits.
    // Rounding never moves to the next suffix, so 9.999e5 shows as "1000K".
    const int64_t k = e / 3;
    const int r = static_cast<int>(e % 3);
    if (k >= static_cast<int64_t>(AmountSuffixes.size())) {
        // Past the suffix table: scientific form, kept in standard form after rounding.
        int64_t n = Scaled(m, 2);
        int64_t exponent = e;
        // Rounding can push the mantissa to 10: 9.999e36 gives 1000 hundredths, so it is rescaled
        // to 100 and shown as "1E+37".
        if (std::llabs(n) >= 1000) {
            n = Scaled(m / 10, 2);
            ++exponent;
        }
        return FixedText(n, 2) + "E+" + std::to_string(exponent);
    }
    const std::string suffix(AmountSuffixes[static_cast<size_t>(k)]);
    switch (r) {
        case 0: return FixedText(Scaled(m, 2), 2) + suffix;
        case 1: return FixedText(Scaled(m * 10, 1), 1) + suffix;
        default: return FixedText(Scaled(m * 100, 0), 0) + suffix;
    }
}

int32_t ClampToInt(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exact in a float; every float below it fits.
    if (value >= 2147483648.f) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

std::string FormatCash(const BigDouble& amount) { return FormatShort(amount, false); }

std::string FormatCashInt(const BigDouble& amount) { return FormatShort(amount, true); }

int32_t ToInt(const BigDouble& amount) {
    if (amount.IsNaN()) return 0;
    if (amount.IsZero()) return 0;
    if (amount.IsInfinity() || amount.Exponent() > 38)  // float powers of ten end at 10^38
        return amount.Sign() > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    const float m = static_cast<float>(amount.Mantissa());
    // At exponent 38 the product can still overflow to infinity, which ClampToInt turns into the
    // nearest limit.
    return ClampToInt(m * std::pow(10.f, static_cast<float>(amount.Exponent())));
}

int32_t RoundUp(double number) {
    if (std::isnan(number)) return 0;
    double whole = std::trunc(number);
    // trunc goes toward zero, so only positive fractions need the step up: 2.1 becomes 3, while
    // -2.1 stays at -2.
    if (whole < number) whole += 1;
    if (whole >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (whole <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
}

BigDouble Round(const BigDouble& value) {
    if (value.IsNaN()) return value;
    // The cut is by exponent: 0.09 gives 0, but 0.1 has exponent -1 and is rounded up to 1.
    if (value.Exponent() <= -2) return BigDouble(0.0);
    // A double mantissa holds about 16 digits, so larger amounts have no fraction left to round.
    if (value.Exponent() > 16) return value;
    return BigDouble::Ceiling(value);
}
