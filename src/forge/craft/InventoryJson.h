#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "forge/catalogue/ItemCategoryData.h"

class EquipmentCatalogue;

/// The saved form of an item list: a JSON array of objects with "stage", "newItem",
/// "isDamage", "isHp", "part", "item" ({"first", "persianName", "name", "hideFlags"}),
/// "indexItem", "abilities" ([{"name", "ability", "value"}]), "lvl", "damage", "hp" and
/// "price" ({"Mantissa", "Exponent"}), in that order, without indentation.
///
/// Reading takes member names in any letter case and ignores unknown members and the
/// derived ones ("item", "damage", "hp", "price"): the part is looked up again and the
/// values recomputed from the level, within the category's 1 … maxLvl.
class InventoryJson {
public:
    using Item = ItemCategoryData::Item;

    static std::string Write(const std::vector<Item>& items);
    /// Whether `text`, the Write of `items`, reads back: it is JSON, and every item names an
    /// era, slot, part and abilities of the catalogue (and, with `onePerSlot`, no slot
    /// twice). The same answer as Read gives, without building the items again.
    static bool WritesBack(const std::vector<Item>& items, std::string_view text, EquipmentCatalogue& catalogue,
                           bool onePerSlot, std::string& error);
    /// The items, rebuilt from the catalogue; none, with `error` set, when the text is not
    /// such an array or an item names an era, slot, part or ability that does not exist (or,
    /// with `onePerSlot`, a slot a second time).
    static std::optional<std::vector<Item>> Read(std::string_view text, EquipmentCatalogue& catalogue,
                                                 bool onePerSlot, std::string& error);
};
