#pragma once
#include <cstdint>
#include <string>

#include "core/SpecialData.h"
#include "platform/json/JsonFields.h"
#include "platform/numeric/BigDouble.h"

namespace Korvel::system::Currency {

class ICurrencyShower;

/// A price or a reward: a currency kind and an amount. Every member goes through
/// CurrencyManager::Instance() and reads as "none" (false, 0, empty) without a manager.
struct CurrencyNeeded {
    /// Label "<FormatCash(count)> --> <kind name>", rebuilt whenever the record is made or
    /// read from content; the currency convertor reports it as the analytics item.
    std::string name;
    int32_t type = 0;  ///< the kind (SpecialData::NameCurrency) as a number
    BigDouble count;

    CurrencyNeeded() { RebuildName(); }
    CurrencyNeeded(SpecialData::NameCurrency kind, BigDouble amount);
    CurrencyNeeded(int32_t kind, BigDouble amount);

    void RebuildName();

    /// Balance >= count.
    bool Available() const;
    bool Chek(bool callNoEvent = false) const;
    /// Pays the price: when Available, spends count and returns true; otherwise changes
    /// nothing, reports nothing and returns false.
    bool Use(const std::string& category, const std::string& item) const;
    BigDouble nowValue() const;
    /// The currency's icon (a sprite name of the atlas), empty without a manager.
    std::string GetSprite() const;
    ICurrencyShower* GetLastShower() const;
};

/// A currency kind alone.
struct CurrencyName {
    int32_t type = 0;

    BigDouble nowValue() const;
    std::string GetSprite() const;
    ICurrencyShower* GetLastShower() const;
};

/// A kind in content: its number (0 ... 10) or its enumerator name ("Gem").
bool ReadKind(const engine::Json& value, int32_t& out);

/// Content forms {"type": kind, "count": amount} and {"type": kind}; found by the
/// engine's ReadValue / ReadField / ContentReader::Require for these records and arrays
/// of them. A record is taken whole or not at all; `name` is rebuilt.
bool ReadValue(const engine::Json& value, CurrencyNeeded& out);
bool ReadValue(const engine::Json& value, CurrencyName& out);

}  // namespace Korvel::system::Currency
