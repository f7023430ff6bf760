/*
 * Reduces decoded progress to the few facts put before the player. The balances come out of the
 * data blob in the plain values, the campaign place out of the secure values, and whatever is
 * absent or unreadable falls back to zero or to the first level without an error.
 */
#include "online/transfer/ProgressSummary.h"

#include <cmath>

#include "battle/campaign/LevelManager.h"
#include "core/SpecialData.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "economy/currency/Currency.h"
#include "online/Data.h"
#include "platform/core/NumberText.h"

namespace {

using Korvel::SpecialData::CurrencyEnumName;
using Korvel::SpecialData::NameCurrency;

std::string PairValue(const std::vector<Data::StringClass>& pairs, const std::string& key) {
    for (const Data::StringClass& pair : pairs)
        if (pair.key == key) return pair.value;
    return {};
}

BigDouble Balance(const std::vector<Data::StringClass>& pairs, NameCurrency kind) {
    using Korvel::system::Currency::Currency;
    const std::string name = CurrencyEnumName(kind);
    double mantissa = 0;
    int64_t exponent = 0;
    // A balance is stored as two texts under prefixed names. Both must parse and the mantissa must
    // be finite, or the whole balance counts as zero: texts "1.5" and "6" give BigDouble(1.5, 6).
    if (!engine::ParseNumber(PairValue(pairs, Currency::MantissaPrefix + name), mantissa) ||
        !engine::ParseNumber(PairValue(pairs, Currency::ExponentPrefix + name), exponent) || !std::isfinite(mantissa))
        return 0;
    return BigDouble(mantissa, exponent);
}

int SecureInt(const ProgressValues& values, const char* key) {
    // An entry of this name that holds a text is passed over as if it were absent.
    for (const auto& [name, value] : values.secure)
        if (name == key)
            if (const int* number = std::get_if<int>(&value)) return *number;
    return 0;
}

}  // namespace

ProgressSummary ProgressSummary::Of(const ProgressValues& values) {
    ProgressSummary summary;
    for (const auto& [key, value] : values.plain) {
        const std::string* blob = std::get_if<std::string>(&value);
        if (key != Data::StoreKey || !blob) continue;
        std::string error;
        if (std::optional<Data::Decoded> decoded = Data::Decode(*blob, error); decoded && decoded->pairs) {
            summary.coins = Balance(*decoded->pairs, NameCurrency::Coin);
            summary.gems = Balance(*decoded->pairs, NameCurrency::Gem);
        }
    }
    // The stored places count from 0 and a negative one is raised to 0 first: 4 shows as 5, while
    // -3 or a missing value shows as 1.
    summary.stage = std::max(0, SecureInt(values, LevelManager::StageKey)) + 1;
    summary.level = std::max(0, SecureInt(values, LevelManager::LevelKey)) + 1;
    return summary;
}

std::string ProgressSummary::Text() const {
    return "سکه: " + FormatCash(coins) + "\nالماس: " + FormatCash(gems) + "\nمرحله " + std::to_string(stage) +
           "، سطح " + std::to_string(level);
}
