/*
 * Rolls a piece of equipment from a category's settings and looks up the names of eras, slots and
 * abilities. A roll settles abilities, level, values and visual part in that order, drawing from
 * one random source, so moving a step changes what a given random sequence yields. The level step
 * can raise the category's best level, which later rolls start from and which reaches the store
 * once one is attached.
 */
#include "forge/catalogue/ItemCategoryData.h"

#include <algorithm>
#include <array>

#include "forge/catalogue/GunTemplate.h"
#include "forge/catalogue/WeightedDraw.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Random.h"
#include "platform/store/SecureStore.h"

namespace {

constexpr std::array<std::string_view, ItemCategoryData::StageCount> StageNames = {
    "Stage_01", "Stage_02", "Stage_03", "Stage_04", "Stage_05",
    "Stage_06", "Stage_07", "Stage_08", "Stage_09", "Stage_10",
};

constexpr std::array<std::string_view, LevelItemDataTypeCount> TypeNames = {
    "Gun", "Helmet", "Shoes", "Body", "Bundle_01", "Bundle_02", "Bundle_03", "Bundle_04",
};

template <size_t N>
std::string_view NameAt(const std::array<std::string_view, N>& names, int32_t index) {
    return index >= 0 && static_cast<size_t>(index) < N ? names[static_cast<size_t>(index)]
                                                        : std::string_view{};
}

}  // namespace

std::string_view StageName(ItemCategoryData::Stage stage) {
    return NameAt(StageNames, static_cast<int32_t>(stage));
}
std::string_view AbilityName(ItemCategoryData::Ability ability) {
    // AbilityOf answers an unknown value with the row of None, so the range is tested here to give
    // an empty name instead of "None".
    return int(ability) >= 0 && int(ability) < AbilityCount ? AbilityOf(ability).name : std::string_view{};
}
std::string_view AbilityLabel(ItemCategoryData::Ability ability) {
    return AbilityOf(ability).text;
}
std::string_view TypeName(LevelItemDataType type) {
    return NameAt(TypeNames, static_cast<int32_t>(type));
}

std::string ItemCategoryData::AbilityItem::GetString() const {
    const std::string_view label = AbilityLabel(ability);
    if (label.empty()) return {};
    return std::string(label) + engine::NumberText(value) + "%";
}

void ItemCategoryData::AbilityClass::RebuildName() {
    name = std::string(AbilityName(ability)) + " [" + std::to_string(range.first) + " --> " +
           std::to_string(range.second) + "]";
}

ItemCategoryData::AbilityItem ItemCategoryData::AbilityClass::GetRandrom(engine::Random& random) const {
    const int value = random.Range(range.first, range.second);
    return {std::string(AbilityName(ability)) + " --> " + std::to_string(value), ability,
            static_cast<float>(value)};
}

BigDouble ItemCategoryData::Item::Damage() const {
    // A missing part or gun template counts as not ranged, so the damage stays whole; a ranged gun
    // with 200 damage counts 150.
    const bool rangedGun = part == LevelItemDataType::Gun && item && item->gun && !item->gun->melle;
    return rangedGun ? damage * BigDouble(0.75) : damage;
}

ItemCategoryData::Item ItemCategoryData::GetItem(engine::Random& random,
                                                 std::span<const LevelItemDataProbility> probilities) {
    Item item;
    item.stage = stage;
    item.part = part;

    const int pool = static_cast<int>(abilities.size());
    // The pool size caps the count, but never below countAbility.first: with bounds 1 and 6 and a
    // pool of 3, a roll of 5 becomes 3.
    const int draws = std::clamp(random.Range(countAbility.first, countAbility.second), countAbility.first,
                                 std::max(countAbility.first, pool));
    for (int i = 0; i < draws && pool > 0; ++i) {
        const AbilityClass& entry = abilities[static_cast<size_t>(random.Range(0, pool))];
        const bool held = std::any_of(item.abilities.begin(), item.abilities.end(),
                                      [&](const AbilityItem& a) { return a.ability == entry.ability; });
        if (held) continue;  // the draw still counts: duplicates thin the item out
        const int hundredths = random.Range(100 * entry.range.first, 100 * entry.range.second);
        // Integer division drops the hundredths before the cast, so a range of 5 to 8 that rolls
        // 799 gives 7 percent.
        item.abilities.push_back({entry.name, entry.ability, static_cast<float>(hundredths / 100)});
    }

    item.lvl = GetLvl(random, probilities);
    UpdateValue(item);
    item.isDamage = isDamage;
    item.isHp = isHp;

    // Only the forgeable parts can come out; the loader makes sure there is one.
    if (std::any_of(parts.begin(), parts.end(), [](const ItemPart* p) { return p && !p->first; })) {
        const int count = static_cast<int>(parts.size());
        int index = 0;
        // Redraws until a forgeable part comes up, which gives the forgeable entries equal
        // chances; the any_of test above guarantees that there is one to find.
        do index = random.Range(0, count);
        while (!parts[static_cast<size_t>(index)] || parts[static_cast<size_t>(index)]->first);
        item.indexItem = index;
        item.item = parts[static_cast<size_t>(index)];
    } else {
        engine::Log::Error("ItemCategoryData " + assetName + ": no part can be forged");
    }
    return item;
}

int32_t ItemCategoryData::GetLvl(engine::Random& random, std::span<const LevelItemDataProbility> probilties) {
    const int row =
        DrawWeightedRow(random, probilties, [](const LevelItemDataProbility& r) { return r.probilty; });
    // A negative row means nothing was drawn, so the offset is 0.
    const int32_t offset = row < 0 ? 0 : probilties[static_cast<size_t>(row)].value;
    const int32_t last = LastLvl();
    // 64 bits, so that a damaged saved LastLvl near the int limit cannot overflow.
    const int64_t wanted = static_cast<int64_t>(last) + offset;
    // With LastLvl 99, maxLvl 100 and offset 3, 102 becomes 100 and is saved; with LastLvl 10 and
    // offset -2 the item gets level 8 and LastLvl stays 10.
    const int32_t level = static_cast<int32_t>(std::clamp<int64_t>(wanted, 1, std::max(1, maxLvl)));
    engine::Log::Info("probilties LastLvl=" + std::to_string(last) + " Lvl Value=" + std::to_string(offset) +
                      " Level=" + std::to_string(level));
    if (level > last) LastLvl(level);
    return level;
}

ItemCategoryData::Item& ItemCategoryData::UpdateValue(Item& item) const {
    // The divisor is at least 1, so a maxLvl of 0 cannot divide by zero. With a minimum of 10, a
    // maximum of 110 and maxLvl 100, level 50 gives 0.5 and a value of 60.
    const BigDouble ratio(
        static_cast<double>(static_cast<float>(item.lvl) / static_cast<float>(std::max(1, maxLvl))));
    item.damage = isDamage ? (maxDamage - minDamage) * ratio + minDamage : BigDouble(0.0);
    item.hp = isHp ? (maxHP - minHP) * ratio + minHP : BigDouble(0.0);
    item.price = (maxPrice - minPrice) * ratio + minPrice;
    return item;
}

const ItemPart* ItemCategoryData::GetItemPartByIndex(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= parts.size()) return nullptr;
    return parts[static_cast<size_t>(index)];
}

void ItemCategoryData::LastLvl(int32_t value) {
    lastLvl_ = value;
    if (store_) store_->SetInt(LastLvlKey(), value);
}

void ItemCategoryData::AttachStore(engine::SecureStore* store) {
    store_ = store;
    // Replaces the level held in memory, so levels forged before attaching are not carried into
    // the store.
    lastLvl_ = store_ ? store_->GetInt(LastLvlKey(), 1) : 1;
}
