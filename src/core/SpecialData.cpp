/*
 * Maps a currency kind to its name and wraps a placement id in the advert text; both functions
 * keep no state.
 */
#include "core/SpecialData.h"

namespace Korvel::SpecialData {

const char* CurrencyEnumName(NameCurrency c) {
    static const char* const names[CurrencyCount] = {"Coin",   "Gem",    "Ads",    "Potk", "Upgrade", "Key_01",
                                                     "Key_02", "Key_03", "Key_04", "Book", "Egg"};
    const int i = static_cast<int>(c);
    // Values outside 0 to 10 give an empty text instead of reading past the table.
    return i >= 0 && i < CurrencyCount ? names[i] : "";
}

std::string Ads(const std::string& mainPlacementId) {
    return "[{|name|:|Main|,|key|:|" + mainPlacementId + "|}]";
}

}  // namespace Korvel::SpecialData
