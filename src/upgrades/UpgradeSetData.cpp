/*
 * Computes an upgrade's prices and values from linear or geometric formulas and writes them over
 * the existing levels, without adding levels or slots.
 */
#include "upgrades/UpgradeSetData.h"

#include "economy/currency/BigDoubleExtensions.h"
#include "upgrades/UpgradeData.h"

namespace Korvel::Tool::Upgrade {

BigDouble UpgradeSetData::Formule::GetValue(int index) const {
    // With pivot -1, a = 100 and b = 2, indexes 0, 1 and 3 give 98, 100 and 104, or 50, 100 and
    // 400 when geometric.
    const double k = double(index + pivotIndex);
    const BigDouble value = geometricFormule ? a * BigDouble::Pow(b, k) : a + b * BigDouble(k);
    return roundUp ? Round(value) : value;
}

int32_t UpgradeSetData::Formule::RoundUp(float number) {
    return ::RoundUp(double(number));
}

void UpgradeSetData::UpdateData() const {
    if (!data) return;
    for (size_t i = 0; i < data->levels.size(); ++i) {
        UpgradeData::Level& level = data->levels[i];
        level.price = Korvel::system::Currency::CurrencyNeeded(typePrice.type, priceFormule.GetValue(int(i)));
        for (size_t j = 0; j < level.values.size() && j < formules.size(); ++j)
            level.values[j].value = formules[j].GetValue(int(i));
    }
}

}  // namespace Korvel::Tool::Upgrade
