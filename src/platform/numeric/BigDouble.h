#pragma once
#include <compare>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

/// A large number: a 64-bit float mantissa and a base-10 exponent (64-bit integer), kept in
/// standard form: 1 <= |Mantissa| < 10, zero as 0e0, and not-a-number and the infinities
/// with exponent 0. Every operation returns a value in that form, so two equal amounts have
/// equal fields.
class BigDouble {
public:
    constexpr BigDouble() = default;
    /// From a plain number (implicit, so `BigDouble x = 5;` reads as in plain arithmetic).
    BigDouble(double value);  // NOLINT(google-explicit-constructor)
    /// mantissa × 10^exponent, brought to standard form.
    BigDouble(double mantissa, int64_t exponent);

    static BigDouble NaN();
    static BigDouble PositiveInfinity();
    static BigDouble NegativeInfinity();

    double Mantissa() const { return mantissa_; }
    int64_t Exponent() const { return exponent_; }

    bool IsNaN() const;
    bool IsInfinity() const;
    bool IsFinite() const;
    bool IsZero() const { return mantissa_ == 0; }
    int Sign() const { return mantissa_ > 0 ? 1 : mantissa_ < 0 ? -1 : 0; }

    /// The nearest 64-bit float: ±infinity above its range, 0 below it.
    double ToDouble() const;

    BigDouble operator-() const;
    BigDouble Abs() const;
    BigDouble& operator+=(const BigDouble& o);
    BigDouble& operator-=(const BigDouble& o);
    BigDouble& operator*=(const BigDouble& o);
    BigDouble& operator/=(const BigDouble& o);
    friend BigDouble operator+(BigDouble a, const BigDouble& b) { return a += b; }
    friend BigDouble operator-(BigDouble a, const BigDouble& b) { return a -= b; }
    friend BigDouble operator*(BigDouble a, const BigDouble& b) { return a *= b; }
    friend BigDouble operator/(BigDouble a, const BigDouble& b) { return a /= b; }

    /// Ordering as plain numbers have it: any comparison with not-a-number is unordered.
    friend std::partial_ordering operator<=>(const BigDouble& a, const BigDouble& b);
    friend bool operator==(const BigDouble& a, const BigDouble& b) {
        return a.mantissa_ == b.mantissa_ && a.exponent_ == b.exponent_;
    }

    /// value^power. Whole powers are exact as far as the mantissa allows (repeated
    /// squaring); other powers go through logarithms. A negative base with a fractional
    /// power is not-a-number.
    static BigDouble Pow(const BigDouble& value, double power);
    /// 10^exponent, exactly.
    static BigDouble Pow10(int64_t exponent) { return BigDouble(1.0, exponent); }
    /// Base-10 logarithm as a 64-bit float (not-a-number below zero, -infinity at zero).
    double Log10() const;

    /// Whole-number helpers. Values from 10^16 up have no fraction a 64-bit mantissa can
    /// hold and come back unchanged; Round goes half away from zero.
    static BigDouble Floor(const BigDouble& value);
    static BigDouble Ceiling(const BigDouble& value);
    static BigDouble Round(const BigDouble& value);

    /// The default text form: "NaN", "Infinity", "-Infinity", "0"; exponents -6 … 20 as the
    /// plain number in general format (1500, 12.5); otherwise the mantissa in general
    /// format, "E", "+" for a non-negative exponent, and the exponent (1.5E+21).
    std::string ToString() const;

    /// General number format of a 64-bit float: the shortest digits that read back to the
    /// same value, "." as decimal point; fixed notation for decimal exponents -5 … 14,
    /// scientific beyond ("1E+15", "1.5E-06": at least two exponent digits).
    static std::string FormatGeneral(double value);

private:
    void Normalize();
    double mantissa_ = 0;
    int64_t exponent_ = 0;
};

/// JSON form {"Mantissa":…,"Exponent":…}. A member that is absent or of the wrong kind reads
/// as 0; a null mantissa (what JSON writers emit for not-a-number) reads as not-a-number.
void to_json(nlohmann::ordered_json& j, const BigDouble& value);
void from_json(const nlohmann::ordered_json& j, BigDouble& value);

}  // namespace engine

using BigDouble = engine::BigDouble;
