#include "core/SpecialData.h"

namespace Korvel::SpecialData {

const char* CurrencyEnumName(NameCurrency c) {
    const int i = static_cast<int>(c);
    return i >= 0 && i < CurrencyCount ? CurrencyNames[i] : "";
}

const char* AchivmentEnumName(Achivment kind) {
    static const char* const names[AchivmentCount] = {
        "Test_01",       "Kill_Enemy", "Craft_Item", "Sell_Item",      "Win_Level",    "Win_Stage",
        "Forge_LevelUp", "Watch_Ads",  "Spin_Wheel", "Collect_Energy", "Claim_Mission"};
    const int i = static_cast<int>(kind);
    return i >= 0 && i < AchivmentCount ? names[i] : "";
}

std::string Ads(const std::string& mainPlacementId) {
    return "[{|name|:|Main|,|key|:|" + mainPlacementId + "|}]";
}

}  // namespace Korvel::SpecialData
