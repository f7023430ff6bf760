#include "platform/numeric/BigDouble.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace engine {
namespace {

constexpr int MinPow10 = -323;
constexpr int MaxPow10 = 308;
// Beyond this many decimal places a smaller addend cannot change a 64-bit mantissa.
constexpr int64_t MaxSignificantDigits = 17;
// Up to here a power of ten is an exact double, and ToDouble goes through decimal digits.
constexpr int64_t ExactDecimalExponent = 22;

// Correctly rounded powers of ten (strtod rounds exactly), so that x / 10^k is one rounding.
const std::array<double, MaxPow10 - MinPow10 + 1>& Pow10Table() {
    static const auto table = [] {
        std::array<double, MaxPow10 - MinPow10 + 1> t{};
        for (int e = MinPow10; e <= MaxPow10; ++e) {
            const std::string text = "1e" + std::to_string(e);
            t[e - MinPow10] = std::strtod(text.c_str(), nullptr);
        }
        return t;
    }();
    return table;
}

double PowerOfTen(int64_t e) {
    if (e > MaxPow10) return std::numeric_limits<double>::infinity();
    if (e < MinPow10) return 0;
    return Pow10Table()[static_cast<size_t>(e - MinPow10)];
}

// m × 10^e as a double, in two steps where one power alone would leave the double range.
double Scale(double m, int64_t e) {
    if (e > MaxPow10) {
        if (e > 2 * MaxPow10) return m * std::numeric_limits<double>::infinity();
        return m * PowerOfTen(MaxPow10) * PowerOfTen(e - MaxPow10);
    }
    if (e < -MaxPow10) {
        if (e < 2 * MinPow10) return m * 0.0;
        return m * PowerOfTen(-MaxPow10) * PowerOfTen(e + MaxPow10);
    }
    return e >= 0 ? m * PowerOfTen(e) : m / PowerOfTen(-e);
}

// Stand-in of a value for IEEE rules once an infinity or not-a-number is involved: the
// finite side only contributes its sign.
double IeeeProxy(const BigDouble& v) { return v.IsFinite() ? static_cast<double>(v.Sign()) : v.Mantissa(); }

// Operands inside this exponent range are combined as plain doubles, so that whole and short
// decimal amounts come out exactly as plain arithmetic would give them.
constexpr int64_t DoubleRangeExponent = 290;
constexpr double DoubleRangeMinimum = 1e-300;

bool InDoubleRange(const BigDouble& v) {
    return v.Exponent() >= -DoubleRangeExponent && v.Exponent() <= DoubleRangeExponent;
}

// The double result of a plain operation when it is trustworthy: finite, and not fallen
// into the denormals (an exact zero is trusted only where the operation can truly give one).
bool UsableResult(double r, bool zeroPossible) {
    return std::isfinite(r) && (std::fabs(r) >= DoubleRangeMinimum || (zeroPossible && r == 0));
}

bool IsWhole(double x) { return std::isfinite(x) && std::floor(x) == x; }

// x × 10^shift taken through x's shortest decimal digits, so that a short decimal keeps its
// digits both ways: 123456 becomes 1.23456 and back 123456, where the binary product
// would give 123456.00000000001.
double ShiftDecimal(double x, int64_t shift) {
    // Whole numbers (the usual amounts) have a cheap exact path: a whole x is its own
    // decimal, so one correctly rounded division is the decimal result; and a product
    // that lands next to a whole number is that number when the number shifts back to x.
    constexpr double ExactWholeLimit = 9007199254740992.0;  // 2^53
    const double p = PowerOfTen(shift < 0 ? -shift : shift);
    if (shift < 0) {
        if (IsWhole(x) && std::fabs(x) < ExactWholeLimit) return x / p;
    } else {
        const double n = std::round(x * p);
        if (std::fabs(n) < ExactWholeLimit && n / p == x) return n;
    }
    char buf[64];
    char* end = std::to_chars(buf, buf + 40, x, std::chars_format::scientific).ptr;
    char* ePos = std::find(buf, end, 'e');
    int64_t exponent = 0;
    std::from_chars(ePos + 1 + (ePos[1] == '+' ? 1 : 0), end, exponent);
    end = std::to_chars(ePos + 1, buf + sizeof buf, exponent + shift).ptr;
    double value = 0;
    std::from_chars(buf, end, value);
    return value;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

using Json = nlohmann::ordered_json;

const Json* MemberIgnoringCase(const Json& j, std::string_view name) {
    if (!j.is_object()) return nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        if (key.size() != name.size()) continue;
        bool same = true;
        for (size_t i = 0; i < key.size() && same; ++i) same = LowerAscii(key[i]) == LowerAscii(name[i]);
        if (same) return &it.value();
    }
    return nullptr;
}

}  // namespace

BigDouble::BigDouble(double value) : mantissa_(value) { Normalize(); }

BigDouble::BigDouble(double mantissa, int64_t exponent) : mantissa_(mantissa), exponent_(exponent) { Normalize(); }

BigDouble BigDouble::NaN() { return BigDouble(std::numeric_limits<double>::quiet_NaN()); }
BigDouble BigDouble::PositiveInfinity() { return BigDouble(std::numeric_limits<double>::infinity()); }
BigDouble BigDouble::NegativeInfinity() { return BigDouble(-std::numeric_limits<double>::infinity()); }

bool BigDouble::IsNaN() const { return std::isnan(mantissa_); }
bool BigDouble::IsInfinity() const { return std::isinf(mantissa_); }
bool BigDouble::IsFinite() const { return std::isfinite(mantissa_); }

void BigDouble::Normalize() {
    if (mantissa_ == 0 || !std::isfinite(mantissa_)) {
        if (mantissa_ == 0) mantissa_ = 0;  // drops the sign of -0
        exponent_ = 0;
        return;
    }
    const int64_t shift = static_cast<int64_t>(std::floor(std::log10(std::fabs(mantissa_))));
    if (shift != 0) mantissa_ = shift >= -ExactDecimalExponent && shift <= ExactDecimalExponent
                                    ? ShiftDecimal(mantissa_, -shift)
                                    : Scale(mantissa_, -shift);
    int64_t e = shift;
    // log10 and the scaling may each be one step off at the edges.
    if (std::fabs(mantissa_) >= 10) {
        mantissa_ /= 10;
        ++e;
    } else if (std::fabs(mantissa_) < 1) {
        mantissa_ *= 10;
        --e;
    }
    if (__builtin_add_overflow(exponent_, e, &exponent_)) {
        mantissa_ = e > 0 ? std::copysign(std::numeric_limits<double>::infinity(), mantissa_) : 0;
        exponent_ = 0;
    }
}

double BigDouble::ToDouble() const {
    if (!IsFinite() || mantissa_ == 0 || exponent_ == 0) return mantissa_;
    if (exponent_ < -ExactDecimalExponent || exponent_ > ExactDecimalExponent) return Scale(mantissa_, exponent_);
    return ShiftDecimal(mantissa_, exponent_);
}

BigDouble BigDouble::operator-() const {
    BigDouble r = *this;
    if (r.mantissa_ != 0) r.mantissa_ = -r.mantissa_;
    return r;
}

BigDouble BigDouble::Abs() const {
    BigDouble r = *this;
    r.mantissa_ = std::fabs(r.mantissa_);
    return r;
}

BigDouble& BigDouble::operator+=(const BigDouble& o) {
    if (!IsFinite() || !o.IsFinite()) return *this = BigDouble((IsFinite() ? 0 : mantissa_) + (o.IsFinite() ? 0 : o.mantissa_));
    if (o.IsZero()) return *this;
    if (IsZero()) return *this = o;
    if (InDoubleRange(*this) && InDoubleRange(o)) {
        const double r = ToDouble() + o.ToDouble();
        if (UsableResult(r, true)) return *this = BigDouble(r);
    }
    const BigDouble& big = exponent_ >= o.exponent_ ? *this : o;
    const BigDouble& small = exponent_ >= o.exponent_ ? o : *this;
    const int64_t diff = big.exponent_ - small.exponent_;
    if (diff > MaxSignificantDigits) return *this = big;
    return *this = BigDouble(big.mantissa_ + small.mantissa_ / PowerOfTen(diff), big.exponent_);
}

BigDouble& BigDouble::operator-=(const BigDouble& o) { return *this += -o; }

BigDouble& BigDouble::operator*=(const BigDouble& o) {
    if (!IsFinite() || !o.IsFinite()) return *this = BigDouble(IeeeProxy(*this) * IeeeProxy(o));
    if (IsZero() || o.IsZero()) return *this = BigDouble();
    if (InDoubleRange(*this) && InDoubleRange(o)) {
        const double r = ToDouble() * o.ToDouble();
        if (UsableResult(r, false)) return *this = BigDouble(r);
    }
    int64_t e = 0;
    if (__builtin_add_overflow(exponent_, o.exponent_, &e))
        return *this = o.exponent_ > 0 ? BigDouble(Sign() * o.Sign() * std::numeric_limits<double>::infinity()) : BigDouble();
    return *this = BigDouble(mantissa_ * o.mantissa_, e);
}

BigDouble& BigDouble::operator/=(const BigDouble& o) {
    if (!IsFinite() || !o.IsFinite() || o.IsZero()) return *this = BigDouble(IeeeProxy(*this) / IeeeProxy(o));
    if (IsZero()) return *this;
    if (InDoubleRange(*this) && InDoubleRange(o)) {
        const double r = ToDouble() / o.ToDouble();
        if (UsableResult(r, false)) return *this = BigDouble(r);
    }
    int64_t e = 0;
    if (__builtin_sub_overflow(exponent_, o.exponent_, &e))
        return *this = o.exponent_ < 0 ? BigDouble(Sign() * o.Sign() * std::numeric_limits<double>::infinity()) : BigDouble();
    return *this = BigDouble(mantissa_ / o.mantissa_, e);
}

std::partial_ordering operator<=>(const BigDouble& a, const BigDouble& b) {
    if (a.IsNaN() || b.IsNaN()) return std::partial_ordering::unordered;
    if (!a.IsFinite() || !b.IsFinite()) return IeeeProxy(a) <=> IeeeProxy(b);
    if (a.Sign() != b.Sign()) return a.Sign() <=> b.Sign();
    if (a.exponent_ != b.exponent_)
        return a.Sign() > 0 ? a.exponent_ <=> b.exponent_ : b.exponent_ <=> a.exponent_;
    return a.mantissa_ <=> b.mantissa_;
}

double BigDouble::Log10() const {
    if (!IsFinite() || mantissa_ <= 0) return std::log10(mantissa_);
    return static_cast<double>(exponent_) + std::log10(mantissa_);
}

BigDouble BigDouble::Pow(const BigDouble& value, double power) {
    if (power == 0) return BigDouble(1.0);
    if (!value.IsFinite() || value.IsZero()) return BigDouble(std::pow(value.mantissa_, power));
    if (std::isnan(power)) return NaN();
    if (std::isinf(power)) {
        // Only whether |value| is below, at or above 1 matters.
        const double l = value.Abs().Log10();
        const double stand = l > 0 ? 10 : l < 0 ? 0.1 : 1;
        return BigDouble(std::pow(std::copysign(stand, value.mantissa_), power));
    }
    if (IsWhole(power) && std::fabs(power) < 9e18) {
        auto n = static_cast<uint64_t>(std::fabs(power));
        BigDouble result(1.0), base = value;
        while (n != 0) {
            if (n & 1) result *= base;
            n >>= 1;
            if (n != 0) base *= base;
        }
        return power < 0 ? BigDouble(1.0) / result : result;
    }
    if (value.mantissa_ < 0) return NaN();
    // log10(value^power) split into the exponent's share and the mantissa's, so that the
    // large part is not added to the small one before the fraction is taken.
    const double fromExponent = static_cast<double>(value.exponent_) * power;
    if (std::fabs(fromExponent) > 9e18) return fromExponent > 0 ? PositiveInfinity() : BigDouble();
    const double whole = std::floor(fromExponent);
    const double fraction = (fromExponent - whole) + std::log10(value.mantissa_) * power;
    const double fractionFloor = std::floor(fraction);
    return BigDouble(std::pow(10.0, fraction - fractionFloor),
                     static_cast<int64_t>(whole) + static_cast<int64_t>(fractionFloor));
}

BigDouble BigDouble::Floor(const BigDouble& value) {
    if (!value.IsFinite() || value.exponent_ >= 16) return value;
    if (value.exponent_ < 0) return BigDouble(value.Sign() < 0 ? -1.0 : 0.0);
    return BigDouble(std::floor(value.ToDouble()));
}

BigDouble BigDouble::Ceiling(const BigDouble& value) {
    if (!value.IsFinite() || value.exponent_ >= 16) return value;
    if (value.exponent_ < 0) return BigDouble(value.Sign() > 0 ? 1.0 : 0.0);
    return BigDouble(std::ceil(value.ToDouble()));
}

BigDouble BigDouble::Round(const BigDouble& value) {
    if (!value.IsFinite() || value.exponent_ >= 16) return value;
    if (value.exponent_ < 0)
        return BigDouble(value.exponent_ == -1 && std::fabs(value.mantissa_) >= 5 ? value.Sign() : 0);
    return BigDouble(std::round(value.ToDouble()));
}

std::string BigDouble::ToString() const {
    if (IsNaN()) return "NaN";
    if (IsInfinity()) return mantissa_ > 0 ? "Infinity" : "-Infinity";
    if (mantissa_ == 0) return "0";
    if (exponent_ >= -6 && exponent_ <= 20) return FormatGeneral(ToDouble());
    return FormatGeneral(mantissa_) + "E" + (exponent_ >= 0 ? "+" : "") + std::to_string(exponent_);
}

std::string BigDouble::FormatGeneral(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return "0";
    // Shortest round-trip digits in scientific form: "-d.ddde±x".
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr;
    const std::string_view text(buf, static_cast<size_t>(end - buf));
    const size_t ePos = text.find('e');
    std::string digits;
    for (char c : text.substr(0, ePos))
        if (c >= '0' && c <= '9') digits += c;
    int exponent = 0;
    const std::string_view expText = text.substr(ePos + 1);
    std::from_chars(expText.data() + (expText[0] == '+' ? 1 : 0), expText.data() + expText.size(), exponent);

    std::string out = value < 0 ? "-" : "";
    if (exponent >= -5 && exponent < 15) {
        if (exponent >= 0) {
            const size_t intDigits = static_cast<size_t>(exponent) + 1;
            if (digits.size() <= intDigits) {
                out += digits + std::string(intDigits - digits.size(), '0');
            } else {
                out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
            }
        } else {
            out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
        }
        return out;
    }
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int absExp = exponent < 0 ? -exponent : exponent;
    out += std::string("E") + (exponent < 0 ? "-" : "+") + (absExp < 10 ? "0" : "") + std::to_string(absExp);
    return out;
}

void to_json(nlohmann::ordered_json& j, const BigDouble& v) {
    j = Json::object();
    j["Mantissa"] = v.Mantissa();
    j["Exponent"] = v.Exponent();
}

void from_json(const nlohmann::ordered_json& j, BigDouble& v) {
    double mantissa = 0;
    int64_t exponent = 0;
    if (const Json* m = MemberIgnoringCase(j, "Mantissa")) {
        if (m->is_number()) mantissa = m->get<double>();
        else if (m->is_null()) mantissa = std::numeric_limits<double>::quiet_NaN();
    }
    if (const Json* e = MemberIgnoringCase(j, "Exponent")) {
        if (e->is_number_integer()) {
            exponent = e->get<int64_t>();
        } else if (e->is_number_float()) {
            const double d = e->get<double>();
            if (std::isfinite(d) && std::fabs(d) < 9e18) exponent = static_cast<int64_t>(std::llround(d));
        }
    }
    v = BigDouble(mantissa, exponent);
}

}  // namespace engine
