#include "core/SpecialData.h"

namespace Korvel::SpecialData {

const char* CurrencyEnumName(NameCurrency c) {
    const int i = static_cast<int>(c);
    return i >= 0 && i < CurrencyCount ? CurrencyNames[i] : "";
}

std::string Ads(const std::string& mainPlacementId) {
    return "[{|name|:|Main|,|key|:|" + mainPlacementId + "|}]";
}

}  // namespace Korvel::SpecialData
