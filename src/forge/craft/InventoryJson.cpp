#include "forge/craft/InventoryJson.h"

#include <algorithm>
#include <array>

#include "forge/catalogue/EquipmentCatalogue.h"
#include "forge/catalogue/LevelItemData.h"
#include "platform/json/JsonFields.h"
#include "platform/json/JsonParse.h"

namespace {

using engine::Json;
using Item = ItemCategoryData::Item;

// A list of 200 items is about 100 KB; anything far beyond is not ours.
constexpr engine::JsonLimits Limits{4u << 20, 16};

Json PartJson(const ItemPart* part) {
    if (!part) return nullptr;
    Json j = Json::object();
    j["first"] = part->first;
    j["persianName"] = part->persianName;
    j["name"] = part->name;
    j["hideFlags"] = 0;
    return j;
}

Json ItemJson(const Item& item) {
    Json j = Json::object();
    j["stage"] = static_cast<int32_t>(item.stage);
    j["newItem"] = item.newItem;
    j["isDamage"] = item.isDamage;
    j["isHp"] = item.isHp;
    j["part"] = static_cast<int32_t>(item.part);
    j["item"] = PartJson(item.item);
    j["indexItem"] = item.indexItem;
    Json abilities = Json::array();
    for (const auto& a : item.abilities) {
        Json entry = Json::object();
        entry["name"] = a.name;
        entry["ability"] = static_cast<int32_t>(a.ability);
        entry["value"] = a.value;
        abilities.push_back(std::move(entry));
    }
    j["abilities"] = std::move(abilities);
    j["lvl"] = item.lvl;
    j["damage"] = item.damage;
    j["hp"] = item.hp;
    j["price"] = item.price;
    return j;
}

// A member that is there must have the right type; an absent one keeps the default.
template <class T>
bool Field(const Json& object, std::string_view name, T& out) {
    const Json* member = engine::FindMember(object, name);
    return !member || engine::ReadValue(*member, out);
}

bool ReadAbilities(const Json& object, std::vector<ItemCategoryData::AbilityItem>& out, std::string& error) {
    const Json* list = engine::FindMember(object, "abilities");
    if (!list || list->is_null()) return true;
    if (!list->is_array()) {
        error = "\"abilities\" is not an array";
        return false;
    }
    for (const Json& entry : *list) {
        ItemCategoryData::AbilityItem a;
        int32_t ability = 0;
        if (!entry.is_object() || !Field(entry, "name", a.name) || !Field(entry, "ability", ability) ||
            !Field(entry, "value", a.value)) {
            error = "an ability is not {name, ability, value}";
            return false;
        }
        if (ability < 0 || ability >= ItemCategoryData::AbilityCount) {
            error = "unknown ability " + std::to_string(ability);
            return false;
        }
        a.ability = static_cast<ItemCategoryData::Ability>(ability);
        out.push_back(std::move(a));
    }
    return true;
}

std::optional<Item> ReadItem(const Json& j, EquipmentCatalogue& catalogue, std::string& error) {
    if (!j.is_object()) {
        error = "an element is not an object";
        return std::nullopt;
    }
    Item item;
    int32_t stage = 0, part = 0;
    if (!Field(j, "stage", stage) || !Field(j, "part", part) || !Field(j, "newItem", item.newItem) ||
        !Field(j, "indexItem", item.indexItem) || !Field(j, "lvl", item.lvl)) {
        error = "a member has the wrong type";
        return std::nullopt;
    }
    LevelItemData* era = stage >= 0 && stage < ItemCategoryData::StageCount
                             ? catalogue.Era(static_cast<ItemCategoryData::Stage>(stage))
                             : nullptr;
    if (!era) {
        error = "unknown era " + std::to_string(stage);
        return std::nullopt;
    }
    const ItemCategoryData* category =
        part >= 0 && part < LevelItemDataTypeCount ? era->Category(static_cast<LevelItemDataType>(part)) : nullptr;
    if (!category) {
        error = "unknown slot " + std::to_string(part);
        return std::nullopt;
    }
    item.stage = static_cast<ItemCategoryData::Stage>(stage);
    item.part = static_cast<LevelItemDataType>(part);
    item.item = category->GetItemPartByIndex(item.indexItem);
    if (!item.item) {
        error = "slot " + std::to_string(part) + " of era " + std::to_string(stage) + " has no part " +
                std::to_string(item.indexItem);
        return std::nullopt;
    }
    if (!ReadAbilities(j, item.abilities, error)) return std::nullopt;
    // The stored values never count: they follow the level, and the flags the category.
    item.lvl = std::clamp(item.lvl, 1, std::max(1, category->maxLvl));
    item.isDamage = category->isDamage;
    item.isHp = category->isHp;
    category->UpdateValue(item);
    return item;
}

}  // namespace

std::string InventoryJson::Write(const std::vector<Item>& items) {
    Json list = Json::array();
    for (const Item& item : items) list.push_back(ItemJson(item));
    return list.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<std::vector<Item>> InventoryJson::Read(std::string_view text, EquipmentCatalogue& catalogue,
                                                     bool onePerSlot, std::string& error) {
    engine::JsonParseResult parsed = engine::ParseJson(text, Limits);
    if (!parsed) {
        error = "not JSON: " + parsed.error;
        return std::nullopt;
    }
    if (!parsed.value->is_array()) {
        error = "not a JSON array";
        return std::nullopt;
    }
    std::vector<Item> items;
    items.reserve(parsed.value->size());
    std::array<bool, LevelItemDataTypeCount> slotTaken{};
    for (const Json& element : *parsed.value) {
        std::optional<Item> item = ReadItem(element, catalogue, error);
        if (!item) {
            error = "item " + std::to_string(items.size()) + ": " + error;
            return std::nullopt;
        }
        bool& taken = slotTaken[static_cast<size_t>(item->part)];
        if (onePerSlot && taken) {
            error = "item " + std::to_string(items.size()) + ": a second item of slot " +
                    std::string(TypeName(item->part));
            return std::nullopt;
        }
        taken = true;
        items.push_back(std::move(*item));
    }
    return items;
}
