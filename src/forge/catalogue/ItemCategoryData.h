#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forge/catalogue/AbilityTable.h"
#include "forge/catalogue/ItemPart.h"
#include "forge/catalogue/LevelItemDataTypes.h"
#include "platform/numeric/BigDouble.h"
#include "platform/store/Obscured.h"

namespace engine {
class Random;
class SecureStore;
}  // namespace engine

/// One equipment category: one slot of one era. It rolls a new item's abilities, level,
/// values and visual part. Loaded once with the catalogue; the only state that changes at
/// run time is `LastLvl`, the best level yet forged here.
class ItemCategoryData {
public:
    /// The equipment era.
    enum class Stage : int32_t {
        Stage_01 = 0,
        Stage_02,
        Stage_03,
        Stage_04,
        Stage_05,
        Stage_06,
        Stage_07,
        Stage_08,
        Stage_09,
        Stage_10,
    };
    static constexpr int StageCount = 10;

    /// A passive bonus; every value is a percentage (the rows of kAbilityTable).
    using Ability = ItemAbility;
    static constexpr int AbilityCount = ::AbilityCount;

    /// One rolled ability on an item or a pet.
    struct AbilityItem {
        std::string name;  ///< informational; copied from the pool entry on equipment
        Ability ability = Ability::None;
        float value = 0;  ///< the bonus in percent

        /// The ability's label, the value in its shortest form and "%"; empty for None or
        /// an unknown ability.
        std::string GetString() const;
    };

    /// One entry of a category's ability pool.
    struct AbilityClass {
        std::string name;  ///< rebuilt on load: enumerator name " [" x " --> " y "]"
        Ability ability = Ability::None;
        std::pair<int32_t, int32_t> range{0, 0};  ///< x = low bound, y = high bound

        void RebuildName();
        /// The pets' roll: value a whole number in [x, y), name enumerator " --> " value.
        AbilityItem GetRandrom(engine::Random& random) const;
    };

    /// One piece of equipment, owned by the inventory list that holds it. `item` points
    /// into the catalogue, which outlives every inventory.
    struct Item {
        Stage stage = Stage::Stage_01;
        bool newItem = false;
        bool isDamage = false;
        bool isHp = false;
        LevelItemDataType part = LevelItemDataType::Gun;
        const ItemPart* item = nullptr;
        int32_t indexItem = -1;
        std::vector<AbilityItem> abilities;
        int32_t lvl = 1;
        BigDouble damage, hp, price;

        /// What the item adds to hero power: damage, times 0.75 for a ranged gun.
        BigDouble Damage() const;
    };

    /// Save key prefix of `LastLvl`, followed by the asset name.
    static constexpr const char* LastLvlPrefix = "LastLvlv_";

    std::string assetName;
    Stage stage = Stage::Stage_01;
    LevelItemDataType part = LevelItemDataType::Gun;
    std::vector<AbilityClass> abilities;
    std::pair<int32_t, int32_t> countAbility{0, 1};
    int32_t maxLvl = 100;
    bool isDamage = false;
    BigDouble minDamage, maxDamage;
    bool isHp = false;
    BigDouble minHP, maxHP;
    BigDouble minPrice, maxPrice;
    std::vector<const ItemPart*> parts;

    /// A new item: abilities, level (from the era's level-offset table), values and part.
    Item GetItem(engine::Random& random, std::span<const LevelItemDataProbility> probilities);
    /// LastLvl plus a drawn row's offset, within 1 … maxLvl; a higher level becomes LastLvl.
    int32_t GetLvl(engine::Random& random, std::span<const LevelItemDataProbility> probilties);
    /// damage, hp and price recomputed from the item's level.
    Item& UpdateValue(Item& item) const;
    /// parts[index], or null outside the list.
    const ItemPart* GetItemPartByIndex(int32_t index) const;

    int32_t LastLvl() const { return lastLvl_; }
    void LastLvl(int32_t value);
    std::string LastLvlKey() const { return LastLvlPrefix + assetName; }
    /// Reads LastLvl from the store and writes every later change through to it; with no
    /// store the value lives in memory only.
    void AttachStore(engine::SecureStore* store);

private:
    engine::SecureStore* store_ = nullptr;
    engine::ObscuredInt lastLvl_ = 1;
};

/// The enumerator names, as content and labels write them; empty for an unknown value.
std::string_view StageName(ItemCategoryData::Stage stage);
std::string_view AbilityName(ItemCategoryData::Ability ability);
std::string_view TypeName(LevelItemDataType type);
/// The label that AbilityItem::GetString shows (with its surrounding spaces).
std::string_view AbilityLabel(ItemCategoryData::Ability ability);
