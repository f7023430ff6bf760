/*
 * Sends work on one era to the category that holds the slot concerned. Forging draws the slot at
 * random, while revaluing and part lookup take it from the item itself. All three resolve it
 * through Category, which yields null for a slot out of range or a pointer left unset, so each
 * caller tests the result before using it. The separate label step reads and writes only the
 * offset table.
 */
#include "forge/catalogue/LevelItemData.h"

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"

std::array<ItemCategoryData*, LevelItemDataTypeCount> LevelItemData::Categories() const {
    // The order must match the numbering of LevelItemDataType, because Category uses the slot
    // number as the index into this array.
    return {gun, helmet, shoes, body, boundle_01, boundle_02, boundle_03, boundle_04};
}

ItemCategoryData* LevelItemData::Category(Type type) const {
    const int slot = static_cast<int>(type);
    if (slot < 0 || slot >= LevelItemDataTypeCount) return nullptr;
    return Categories()[static_cast<size_t>(slot)];
}

std::optional<ItemCategoryData::Item> LevelItemData::GetItem(engine::Random& random) const {
    ItemCategoryData* category = Category(static_cast<Type>(random.Range(0, LevelItemDataTypeCount)));
    if (!category) {
        engine::Log::Error("LevelItemData " + assetName + ": a slot has no category");
        return std::nullopt;
    }
    return category->GetItem(random, probilties);
}

bool LevelItemData::UpdateValue(ItemCategoryData::Item& item) const {
    const ItemCategoryData* category = Category(item.part);
    if (!category) return false;
    category->UpdateValue(item);
    return true;
}

const ItemPart* LevelItemData::GetItemPart(const ItemCategoryData::Item& item) const {
    const ItemCategoryData* category = Category(item.part);
    if (!category) return nullptr;
    engine::Log::Info(std::to_string(item.indexItem) + "_");
    return category->GetItemPartByIndex(item.indexItem);
}

void LevelItemData::RebuildLabels() {
    float total = 0;
    for (const Probility& row : probilties) total += static_cast<float>(row.probilty);
    for (Probility& row : probilties) {
        // The inner cast drops the fraction, so shares may add up to less than 100: three rows of
        // weight 10 give 33 each. A total of zero gives 0 instead of a division by zero.
        row.scale = total > 0 ? static_cast<float>(static_cast<int>(row.probilty / total * 100)) : 0;
        row.name = std::to_string(row.probilty) + "/" + engine::NumberText(total) + "_" +
                   engine::NumberText(row.scale) + "% -> " + (row.value > 0 ? "+" : "") +
                   std::to_string(row.value);
    }
}
