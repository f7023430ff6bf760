#pragma once
#include <optional>
#include <vector>

#include "economy/currency/Currency.h"
#include "platform/content/ContentReader.h"

namespace Korvel::system::Currency {

/// The authored currencies, entry i being kind i (SpecialData::NameCurrency).
struct CurrencyData {
    static constexpr const char* AssetName = "CurrencyData";

    std::vector<Currency> currencies;

    /// Reads and checks "CurrencyData.json": one entry per kind in kind order, each named
    /// after its kind, with an icon, a text, a counter only when shown, and finite amounts (first balance not
    /// below zero when negative balances are not allowed, within a cap that must be above zero). Every
    /// problem is recorded in `reader`; nullopt when there was any.
    static std::optional<CurrencyData> Load(engine::ContentReader& reader);
    /// The same checks on JSON already read; `file` names it in the errors.
    static std::optional<CurrencyData> Read(const engine::Json& json, engine::ContentReader& reader,
                                            std::string_view file);
};

}  // namespace Korvel::system::Currency
