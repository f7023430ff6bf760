/*
 * Converts item lists to compact JSON text and back. Write appends members straight to one string,
 * while Read parses the text, finds each item's category through Resolve and recomputes what
 * depends on it. WritesBack applies the same Resolve, KnownAbility and SlotTaken checks to items
 * in memory, so a change to what Read accepts has to be made there too. Reading is all or nothing:
 * the first bad item ends it with an error that gives the item's index, counted from 0.
 */
#include "forge/craft/InventoryJson.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "forge/catalogue/EquipmentCatalogue.h"
#include "forge/catalogue/LevelItemData.h"
#include "platform/json/JsonFields.h"
#include "platform/json/JsonParse.h"

namespace {

using engine::Json;
using Item = ItemCategoryData::Item;

// A list of 200 items is about 100 KB; anything far beyond is not ours.
constexpr engine::JsonLimits Limits{4u << 20, 16};

// The text is built directly: a list is written at every save point, and building a JSON
// tree first costs several times more. The form is the default serializer's.
void Quoted(std::string& out, std::string_view text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // The cast matters where char is signed: bytes of 0x80 and above, as in UTF-8
                // Persian names, would be negative there and be taken for control characters. With
                // it they fall through and are copied unchanged. A byte of 0x1f becomes an escape
                // ending in 001f.
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += "\\u00";
                    out += Hex[(c >> 4) & 0xF];
                    out += Hex[c & 0xF];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// Shortest round-trip digits, always with a fraction or an exponent; null for what JSON
// cannot hold.
void Number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view digits(buffer, static_cast<size_t>(end - buffer));
    out += digits;
    // A whole number such as 3 comes out of to_chars as "3" and is written as 3.0, so it stays
    // recognisable as a floating value; 0.5 and 1e+30 already carry a mark and are left alone.
    if (digits.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void Integer(std::string& out, int64_t value) { out += std::to_string(value); }
void Bool(std::string& out, bool value) { out += value ? "true" : "false"; }

void Amount(std::string& out, const BigDouble& amount) {
    out += "{\"Mantissa\":";
    Number(out, amount.Mantissa());
    out += ",\"Exponent\":";
    Integer(out, amount.Exponent());
    out += '}';
}

void WriteItem(std::string& out, const Item& item) {
    out += "{\"stage\":";
    Integer(out, static_cast<int32_t>(item.stage));
    out += ",\"newItem\":";
    Bool(out, item.newItem);
    out += ",\"isDamage\":";
    Bool(out, item.isDamage);
    out += ",\"isHp\":";
    Bool(out, item.isHp);
    out += ",\"part\":";
    Integer(out, static_cast<int32_t>(item.part));
    out += ",\"item\":";
    // The part is written for the saved form alone: reading finds it again through stage, part and
    // indexItem, so a null here does no harm to those three.
    if (const ItemPart* part = item.item) {
        out += "{\"first\":";
        Bool(out, part->first);
        out += ",\"persianName\":";
        Quoted(out, part->persianName);
        out += ",\"name\":";
        Quoted(out, part->name);
        out += ",\"hideFlags\":0}";
    } else {
        out += "null";
    }
    out += ",\"indexItem\":";
    Integer(out, item.indexItem);
    out += ",\"abilities\":[";
    for (size_t i = 0; i < item.abilities.size(); ++i) {
        const auto& a = item.abilities[i];
        if (i) out += ',';
        out += "{\"name\":";
        Quoted(out, a.name);
        out += ",\"ability\":";
        Integer(out, static_cast<int32_t>(a.ability));
        out += ",\"value\":";
        Number(out, a.value);
        out += '}';
    }
    out += "],\"lvl\":";
    Integer(out, item.lvl);
    out += ",\"damage\":";
    Amount(out, item.damage);
    out += ",\"hp\":";
    Amount(out, item.hp);
    out += ",\"price\":";
    Amount(out, item.price);
    out += '}';
}

// The category an item's era and slot name, with its part: what reading needs to rebuild it.
const ItemCategoryData* Resolve(int32_t stage, int32_t part, int32_t indexItem, EquipmentCatalogue& catalogue,
                                std::string& error) {
    // Stage and slot may come straight from saved text, so their ranges are checked before the
    // casts to enum. The three checks run in order, era, slot, part, since each lookup needs the
    // result of the one before; a null return leaves the reason in error.
    LevelItemData* era = stage >= 0 && stage < ItemCategoryData::StageCount
                             ? catalogue.Era(static_cast<ItemCategoryData::Stage>(stage))
                             : nullptr;
    if (!era) {
        error = "unknown era " + std::to_string(stage);
        return nullptr;
    }
    const ItemCategoryData* category =
        part >= 0 && part < LevelItemDataTypeCount ? era->Category(static_cast<LevelItemDataType>(part)) : nullptr;
    if (!category) {
        error = "unknown slot " + std::to_string(part);
        return nullptr;
    }
    if (!category->GetItemPartByIndex(indexItem)) {
        error = "slot " + std::to_string(part) + " of era " + std::to_string(stage) + " has no part " +
                std::to_string(indexItem);
        return nullptr;
    }
    return category;
}

bool KnownAbility(int32_t ability, std::string& error) {
    if (ability >= 0 && ability < ItemCategoryData::AbilityCount) return true;
    error = "unknown ability " + std::to_string(ability);
    return false;
}

// A second item of a slot, when the list holds one per slot.
bool SlotTaken(std::array<bool, LevelItemDataTypeCount>& taken, LevelItemDataType part, size_t index,
               std::string& error) {
    // Marks the slot and tests its earlier state in one step, so the first item of a slot passes
    // and the second is refused. The part indexes the array directly, so callers run Resolve on
    // the item first, which has then checked its range.
    if (!std::exchange(taken[static_cast<size_t>(part)], true)) return false;
    error = "item " + std::to_string(index) + ": a second item of slot " + std::string(TypeName(part));
    return true;
}

// A member that is there must have the right type; an absent one keeps the default.
template <class T>
bool Field(const Json& object, std::string_view name, T& out) {
    const Json* member = engine::FindMember(object, name);
    return !member || engine::ReadValue(*member, out);
}

bool ReadAbilities(const Json& object, std::vector<ItemCategoryData::AbilityItem>& out, std::string& error) {
    const Json* list = engine::FindMember(object, "abilities");
    // An absent or null list means an item without abilities, not an error.
    if (!list || list->is_null()) return true;
    if (!list->is_array()) {
        error = "\"abilities\" is not an array";
        return false;
    }
    for (const Json& entry : *list) {
        ItemCategoryData::AbilityItem a;
        // An entry without an "ability" member keeps this 0 and passes as the ability with that
        // number.
        int32_t ability = 0;
        if (!entry.is_object() || !Field(entry, "name", a.name) || !Field(entry, "ability", ability) ||
            !Field(entry, "value", a.value)) {
            error = "an ability is not {name, ability, value}";
            return false;
        }
        if (!KnownAbility(ability, error)) return false;
        a.ability = static_cast<ItemCategoryData::Ability>(ability);
        out.push_back(std::move(a));
    }
    return true;
}

// Builds the item from the few stored members that count, then lets the category supply the rest.
// A missing stage, part, indexItem or lvl keeps its default rather than failing; a wrong type
// fails. The level is pulled into the category's range instead of being refused: with a maxLvl of
// 100, a stored 500 becomes 100 and a stored -3 becomes 1.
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
    const ItemCategoryData* category = Resolve(stage, part, item.indexItem, catalogue, error);
    if (!category) return std::nullopt;
    item.stage = static_cast<ItemCategoryData::Stage>(stage);
    item.part = static_cast<LevelItemDataType>(part);
    item.item = category->GetItemPartByIndex(item.indexItem);
    if (!ReadAbilities(j, item.abilities, error)) return std::nullopt;
    // The stored values never count: they follow the level, and the flags the category.
    item.lvl = std::clamp(item.lvl, 1, std::max(1, category->maxLvl));
    item.isDamage = category->isDamage;
    item.isHp = category->isHp;
    // Has to follow the clamp and the flags, or the values would belong to a level the item no
    // longer has.
    category->UpdateValue(item);
    return item;
}

}  // namespace

std::string InventoryJson::Write(const std::vector<Item>& items) {
    std::string out;
    // A starting size to avoid repeated growth, with 2 for the brackets; longer items just make
    // the string grow. An empty list gives [].
    out.reserve(items.size() * 400 + 2);
    out += '[';
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) out += ',';
        WriteItem(out, items[i]);
    }
    out += ']';
    return out;
}

// Checks the items themselves and then the syntax of the text, but never compares the two, so the
// caller must pass the text that Write made from this same list.
bool InventoryJson::WritesBack(const std::vector<Item>& items, std::string_view text, EquipmentCatalogue& catalogue,
                               bool onePerSlot, std::string& error) {
    std::array<bool, LevelItemDataTypeCount> slotTaken{};
    for (size_t i = 0; i < items.size(); ++i) {
        const Item& item = items[i];
        std::string why;
        bool ok = Resolve(static_cast<int32_t>(item.stage), static_cast<int32_t>(item.part), item.indexItem,
                          catalogue, why);
        for (const auto& a : item.abilities) {
            // Stops at the first fault, so that why keeps the reason for it.
            if (!ok) break;
            ok = KnownAbility(static_cast<int32_t>(a.ability), why);
            // Number writes infinity and NaN as null, which would not read back as an ability
            // value.
            if (ok && !std::isfinite(a.value)) {
                why = "an ability value is not a number";
                ok = false;
            }
        }
        if (!ok) {
            error = "item " + std::to_string(i) + ": " + why;
            return false;
        }
        // Takes error and not why, because SlotTaken puts the item's index in front itself.
        if (onePerSlot && SlotTaken(slotTaken, item.part, i, error)) return false;
    }
    // Quoted copies bytes from 0x80 up without checking them, so the finished text is still put
    // through a parser.
    if (!Json::accept(text)) {
        error = "not JSON";
        return false;
    }
    return true;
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
            // Earlier elements have all been added by now, so the size of the list is the index of
            // the failing one.
            error = "item " + std::to_string(items.size()) + ": " + error;
            return std::nullopt;
        }
        if (onePerSlot && SlotTaken(slotTaken, item->part, items.size(), error)) return std::nullopt;
        items.push_back(std::move(*item));
    }
    return items;
}
