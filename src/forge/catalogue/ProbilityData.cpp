/*
 * Forges items at one forge level and sells the steps that lead to the next. Forging draws an era
 * by weight and lets that era make the item. Upgrading pays the price at indexPrice, a count of
 * paid steps that is also the position of the next price, and stops once it reaches the number of
 * prices.
 */
#include "forge/catalogue/ProbilityData.h"

#include <algorithm>

#include "forge/catalogue/LevelItemData.h"
#include "forge/catalogue/WeightedDraw.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/store/SavedRange.h"
#include "platform/store/SecureStore.h"

using Korvel::system::Currency::CurrencyNeeded;

int ProbilityData::GetNumber(engine::Random& random) {
    _index = DrawWeightedRow(random, probilties, [](const Probilty& row) { return row.probilty; });
    return _index;
}

std::optional<ItemCategoryData::Item> ProbilityData::GetItem(engine::Random& random) {
    const int row = GetNumber(random);
    // A drawn row may still have no era, which ends in the same error as no row.
    LevelItemData* era = row < 0 ? nullptr : probilties[static_cast<size_t>(row)].item;
    if (!era) {
        engine::Log::Error("ProbilityData " + assetName + ": no era to forge from");
        return std::nullopt;
    }
    return era->GetItem(random);
}

void ProbilityData::indexPrice(int32_t value) {
    indexPrice_ = value;
    if (store_) store_->SetInt(IndexKey(), value);
}

bool ProbilityData::isMax() const {
    return indexPrice() >= static_cast<int32_t>(priceUpgrade.size());
}

float ProbilityData::scaleUpgarde() const {
    // Without steps the bar is full, in line with isMax, and 0 / 0 is avoided; 2 of 5 steps give
    // 0.4.
    if (priceUpgrade.empty()) return 1;
    return static_cast<float>(indexPrice()) / static_cast<float>(priceUpgrade.size());
}

CurrencyNeeded ProbilityData::nowPriceUpgrade() const {
    if (isMax()) return {};
    return priceUpgrade[static_cast<size_t>(indexPrice())];
}

bool ProbilityData::Upgrade(bool _lvlUp) {
    if (isMax()) return false;
    if (!nowPriceUpgrade().Use("Upgrade", "Probilty")) return false;
    // Reached only after payment succeeded; with _lvlUp false the price is spent but the step
    // stays.
    if (_lvlUp) indexPrice(indexPrice() + 1);
    return true;
}

void ProbilityData::AttachStore(engine::SecureStore* store) {
    store_ = store;
    // A damaged count must not index past the steps.
    indexPrice_ =
        store_ ? engine::ReadSavedInRange(*store_, IndexKey(), 0, static_cast<int>(priceUpgrade.size()), 0,
                                          "ProbilityData " + assetName)
               : 0;
}

void ProbilityData::RebuildLabels() {
    float total = 0;
    for (const Probilty& row : probilties) total += row.probilty;
    for (Probilty& row : probilties) {
        if (!row.item) continue;
        // Truncated, so shares may not add up to 100: weights 1 and 2 give 33 and 66.
        row.scale = total > 0 ? static_cast<float>(static_cast<int>(row.probilty / total * 100)) : 0;
        row.name = engine::NumberText(row.probilty) + "/" + engine::NumberText(total) + "_" +
                   engine::NumberText(row.scale) + "% -> " + row.item->assetName;
    }
}
