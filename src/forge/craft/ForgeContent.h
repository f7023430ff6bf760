#pragma once
#include <optional>
#include <vector>

#include "core/Vector2Int.h"
#include "economy/currency/CurrencyNeeded.h"
#include "forge/catalogue/ItemCategoryData.h"

class EquipmentCatalogue;
namespace engine {
class ContentReader;
}

/// The forge's authored settings (`Forge.json`): the currencies of a craft and of a sale,
/// the gem skip rate, the starting equipment, when auto-craft and its counts open, and the
/// shop's hammer offer.
struct ForgeContent {
    static constexpr const char* FileName = "Forge";

    Korvel::system::Currency::CurrencyName typePriceCraft;
    Korvel::system::Currency::CurrencyName typeSell;
    int timePriceMultiply = 420;
    /// Items of parts marked `first`, one per slot, a gun among them.
    std::vector<ItemCategoryData::Item> playerInventory;
    Vector2Int autoUnlock{1, 1};
    std::vector<Vector2Int> lvlNeedsCountMake;
    /// The shop's hammers for coins: what one purchase gives, its price at the first forge
    /// level, and how much dearer it is at each further level (coins keep a use as income grows).
    Korvel::system::Currency::CurrencyNeeded hammerOffer;
    Korvel::system::Currency::CurrencyNeeded hammerPrice;
    double hammerPriceGrowth = 1;

    /// The hammer offer's price at forge level `indexProb` (from 0), in whole coins.
    Korvel::system::Currency::CurrencyNeeded HammerPriceAt(int indexProb) const;

    /// Reads and checks the file against the catalogue; every problem is recorded in
    /// `reader` with its place; none when there was any.
    static std::optional<ForgeContent> Load(engine::ContentReader& reader, EquipmentCatalogue& catalogue);
};
