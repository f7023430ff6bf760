#pragma once
#include <cstdint>
#include <string>

#include "platform/numeric/BigDouble.h"

// The game's own members of the amount type: short display forms and whole-number
// conversions. Arithmetic and comparison are the platform's (BigDouble.h).

/// Short form with up to two decimals and the thousands suffix ("1.5K", "25.5K", "1000K",
/// "3B"); below 1 as a plain value with up to two decimals. From 10^36 on, past the suffix
/// table: the mantissa with up to two decimals, "E+" and the exponent ("1.5E+36").
/// Not-a-number and the infinities show the amount's default text ("NaN", "Infinity").
std::string FormatCash(const BigDouble& amount);

/// FormatCash, except that amounts below 100 show as whole numbers (7.5 -> "8").
std::string FormatCashInt(const BigDouble& amount);

/// The amount as a 32-bit integer, computed in 32-bit floats and truncated toward zero;
/// beyond the range the nearest limit; not-a-number gives 0.
int32_t ToInt(const BigDouble& amount);

/// The smallest integer not below `number`, clamped to the 32-bit range; not-a-number 0.
int32_t RoundUp(double number);

/// Rounded up to a whole number, except that magnitudes below 0.1 give 0 and amounts from
/// 10^17 on (and not-a-number) come back unchanged.
BigDouble Round(const BigDouble& value);
