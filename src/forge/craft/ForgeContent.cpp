/*
 * Reads the forge's authored settings and turns them into a ForgeContent, or into nothing when a
 * problem was found. Reading goes on after a problem, so one load reports as many mistakes as it
 * can; the decision falls at the end by comparing error counts. Starting items are resolved
 * against the catalogue as they are read, so the catalogue must be filled before Load is called.
 * HammerPriceAt then works from the loaded values alone.
 */
#include "forge/craft/ForgeContent.h"

#include <algorithm>

#include <array>

#include "forge/catalogue/EquipmentCatalogue.h"
#include "platform/content/ContentReader.h"

namespace {

using engine::ContentNode;
using engine::Need;
using Item = ItemCategoryData::Item;

constexpr engine::EnumNames<ItemCategoryData::Stage> StageNames{ItemCategoryData::StageCount, StageName};
constexpr engine::EnumNames<LevelItemDataType> TypeNames{LevelItemDataTypeCount, TypeName};
constexpr engine::EnumNames<ItemCategoryData::Ability> AbilityNames{ItemCategoryData::AbilityCount, AbilityName};

// A (stage, level) pair, both counted from 1.
bool ReadPlace(const ContentNode& node, Vector2Int& out) {
    std::vector<int32_t> pair;
    if (!node.exists()) return node.Fail("is missing");
    if (!engine::ReadValue(node.json(), pair) || pair.size() != 2 || pair[0] < 1 || pair[1] < 1)
        return node.Fail("must be [stage, level], both from 1");
    out = {pair[0], pair[1]};
    return true;
}

std::optional<Item> ReadItem(const ContentNode& entry, EquipmentCatalogue& catalogue) {
    Item item;
    bool ok = entry.Enum("stage", StageNames, item.stage);
    // The read stands left of `&& ok` so that it still runs after an earlier failure and reports
    // its own problem; swapped round, the first failure would hide the later ones.
    ok = entry.Enum("part", TypeNames, item.part) && ok;
    std::string partName;
    ok = entry.Text("item", partName) && ok;
    if (!ok) return std::nullopt;
    const ItemCategoryData* category = catalogue.Era(item.stage)->Category(item.part);
    // The loop does not stop at a match, so if two parts share a name the later one is used.
    for (size_t i = 0; i < category->parts.size(); ++i)
        if (category->parts[i]->name == partName) item.indexItem = static_cast<int32_t>(i);
    item.item = category->GetItemPartByIndex(item.indexItem);
    if (!item.item) {
        entry.Member("item").Fail("names no part of " + category->assetName);
        return std::nullopt;
    }
    if (!item.item->first) {
        entry.Member("item").Fail("is forged: starting equipment uses parts marked first");
        return std::nullopt;
    }
    // The upper limit depends on the category, so the level can be read only after stage and part
    // are known. When it is absent, the item's default level stays.
    if (!entry.Number("lvl", item.lvl, engine::Between(1, category->maxLvl), Need::Optional)) return std::nullopt;
    entry.Each("abilities", [&](const ContentNode& a, size_t) {
        ItemCategoryData::AbilityItem ability;
        // An entry with an unreadable field is left out of the item.
        if (a.Enum("ability", AbilityNames, ability.ability) && a.Number("value", ability.value, engine::AtLeast(0)))
            item.abilities.push_back(std::move(ability));
    }, Need::Optional, true);
    item.isDamage = category->isDamage;
    item.isHp = category->isHp;
    // Comes last because the values are worked out from the item as filled in above, its level
    // included.
    category->UpdateValue(item);
    return item;
}

}  // namespace

std::optional<ForgeContent> ForgeContent::Load(engine::ContentReader& reader, EquipmentCatalogue& catalogue) {
    std::optional<engine::ContentFile> file = reader.Open(FileName);
    if (!file) return std::nullopt;
    // The reader may already hold errors from files read earlier, so only those added after this
    // point count against this load.
    const size_t problems = reader.errors().size();
    const ContentNode root = file->root();
    ForgeContent content;
    root.Get("typePriceCraft", content.typePriceCraft);
    root.Get("typeSell", content.typeSell);
    root.Number("timePriceMultiply", content.timePriceMultiply, engine::AtLeast(1));

    std::array<bool, LevelItemDataTypeCount> slots{};
    root.Each("playerInventory", [&](const ContentNode& entry, size_t) {
        std::optional<Item> item = ReadItem(entry, catalogue);
        if (!item) return;
        // exchange marks the slot and returns what it held before, so the second item for a slot
        // is the one reported. It is still appended below, but the recorded error makes Load
        // return nothing.
        if (std::exchange(slots[static_cast<size_t>(item->part)], true))
            entry.Member("part").Fail("is a slot that already holds an item");
        content.playerInventory.push_back(std::move(*item));
    });
    if (!slots[static_cast<size_t>(LevelItemDataType::Gun)])
        root.Member("playerInventory").Fail("has no gun: the hero needs one");

    const ContentNode autoCraft = root.Member("autoCraft");
    ReadPlace(autoCraft.Member("unlock"), content.autoUnlock);
    const ContentNode counts = autoCraft.Member("lvlNeedsCountMake");
    if (!counts.json().is_array() || counts.json().empty()) {
        counts.Fail("must list at least one [stage, level] (the count of one)");
    } else {
        // The position in the list carries meaning: entry i opens making i + 1 items. A pair that
        // fails is skipped here, which would shift the later ones, but the load is then refused as
        // a whole.
        for (size_t i = 0; i < counts.json().size(); ++i) {
            Vector2Int place;
            if (ReadPlace(counts.At(i), place)) content.lvlNeedsCountMake.push_back(place);
        }
    }
    const ContentNode hammers = root.Member("hammerOffer");
    // The amount is checked only when the reward itself was read, so a missing reward is not
    // reported a second time as a zero count.
    if (hammers.Get("reward", content.hammerOffer) && !(content.hammerOffer.count > BigDouble(0.0)))
        hammers.Member("reward").Member("count").Fail("must be above zero");
    if (hammers.Get("price", content.hammerPrice) && !(content.hammerPrice.count > BigDouble(0.0)))
        hammers.Member("price").Member("count").Fail("must be above zero");
    hammers.Number("priceGrowth", content.hammerPriceGrowth, engine::AtLeast(1));
    if (reader.errors().size() != problems) return std::nullopt;
    return content;
}

// The price grows by a power of the level index: 100 coins with a growth of 1.5 cost 100 at index
// 0, 150 at index 1 and 225 at index 2. A negative index counts as 0.
Korvel::system::Currency::CurrencyNeeded ForgeContent::HammerPriceAt(int indexProb) const {
    Korvel::system::Currency::CurrencyNeeded price = hammerPrice;
    price.count = BigDouble::Round(
        hammerPrice.count * BigDouble::Pow(BigDouble(hammerPriceGrowth), double(std::max(0, indexProb))));
    return price;
}
