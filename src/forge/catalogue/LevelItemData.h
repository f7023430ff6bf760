#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "forge/catalogue/ItemCategoryData.h"
#include "forge/catalogue/LevelItemDataTypes.h"

/// One equipment era: a category per slot and the level-offset table its items are drawn
/// with.
class LevelItemData {
public:
    using Type = LevelItemDataType;
    using Probility = LevelItemDataProbility;

    std::string assetName;
    std::string persianName = "عصر";
    std::string icon;
    ItemCategoryData::Stage stage = ItemCategoryData::Stage::Stage_01;
    ItemCategoryData* gun = nullptr;
    ItemCategoryData* helmet = nullptr;
    ItemCategoryData* shoes = nullptr;
    ItemCategoryData* body = nullptr;
    ItemCategoryData* boundle_01 = nullptr;
    ItemCategoryData* boundle_02 = nullptr;
    ItemCategoryData* boundle_03 = nullptr;
    ItemCategoryData* boundle_04 = nullptr;
    std::vector<Probility> probilties{Probility{}};

    /// A new item of a uniformly drawn slot; nullopt only when that slot has no category.
    std::optional<ItemCategoryData::Item> GetItem(engine::Random& random) const;
    /// The item's damage, hp and price recomputed by its slot's category; false (item
    /// untouched) for a slot outside 0 … 7.
    bool UpdateValue(ItemCategoryData::Item& item) const;
    /// The item's visual part; null for a slot outside 0 … 7 or an index outside the parts.
    const ItemPart* GetItemPart(const ItemCategoryData::Item& item) const;

    /// The category of a slot (0 = gun … 7 = boundle_04); null outside 0 … 7.
    ItemCategoryData* Category(Type type) const;
    /// The eight category fields in slot order.
    std::array<ItemCategoryData*, LevelItemDataTypeCount> Categories() const;
    /// Rewrites each row's share and label from the weights, as the asset tooling does.
    void RebuildLabels();
};
