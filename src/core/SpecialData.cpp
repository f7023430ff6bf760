/*
 * Names currencies and achievement kinds by array position, and builds the advert placement text.
 */
#include "core/SpecialData.h"

namespace Korvel::SpecialData {

const char* CurrencyEnumName(NameCurrency c) {
    // The enum value is the index, so the order must follow NameCurrency: Key_01 is 5, the sixth
    // entry.
    static const char* const names[CurrencyCount] = {
        "Coin", "Gem", "Ads", "Potk", "Upgrade", "Key_01", "Key_02", "Key_03", "Key_04", "Book", "Egg"};
    const int i = static_cast<int>(c);
    return i >= 0 && i < CurrencyCount ? names[i] : "";
}

const char* AchivmentEnumName(Achivment kind) {
    static const char* const names[AchivmentCount] = {
        "Test_01",       "Kill_Enemy", "Craft_Item", "Sell_Item",      "Win_Level",    "Win_Stage",
        "Forge_LevelUp", "Watch_Ads",  "Spin_Wheel", "Collect_Energy", "Claim_Mission"};
    const int i = static_cast<int>(kind);
    // A value outside 0 to 10 gives an empty string.
    return i >= 0 && i < AchivmentCount ? names[i] : "";
}

std::string Ads(const std::string& mainPlacementId) {
    return "[{|name|:|Main|,|key|:|" + mainPlacementId + "|}]";
}

}  // namespace Korvel::SpecialData
