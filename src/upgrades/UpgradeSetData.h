#pragma once
#include <cstdint>
#include <vector>

#include "economy/currency/CurrencyNeeded.h"
#include "platform/numeric/BigDouble.h"

namespace Korvel::Tool::Upgrade {

class UpgradeData;

/// Fills the prices and values of an upgrade from formulas (an authoring aid: the content
/// loader applies it to an upgrade given as formulas; the game itself never calls it).
struct UpgradeSetData {
    /// A value per level index: with k = index + pivotIndex, a + b * k, or a * b^k when
    /// geometric; rounded through `Round` when `roundUp` is set.
    struct Formule {
        bool geometricFormule = false;
        BigDouble a = 1;
        BigDouble b = 1;
        int32_t pivotIndex = -1;
        bool roundUp = false;

        BigDouble GetValue(int index) const;
        /// The smallest whole number not below `number`.
        static int32_t RoundUp(float number);
    };

    UpgradeData* data = nullptr;
    Korvel::system::Currency::CurrencyName typePrice;
    Formule priceFormule;
    std::vector<Formule> formules;  ///< one per value slot

    /// Every level's price from priceFormule and each value slot j from formules[j] (a
    /// slot without a formula keeps its value).
    void UpdateData() const;
};

}  // namespace Korvel::Tool::Upgrade
