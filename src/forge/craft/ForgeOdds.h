#pragma once
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "forge/catalogue/ItemCategoryData.h"

class LevelItemData;
class ProbilityData;

/// The chances behind every forge draw, worked out from the same tables the draws use, so
/// the screens can show the player the odds.
class ForgeOdds {
public:
    /// One era row of a forge level beside the same row of the next level.
    struct EraRow {
        const LevelItemData* era = nullptr;
        float now = 0;                ///< chance in percent at this level
        std::optional<float> next;    ///< at the next level; none at the last
        bool revealed = false;        ///< this row or a later one can drop at this level
    };
    /// One level the next item of a category can have now, from the era's offset table:
    /// offsets that give the same level (clamped at 1 or the last) are one row.
    struct LevelRow {
        int32_t offset = 0;  ///< the level's distance from the category's last level
        float percent = 0;
        int32_t level = 1;  ///< the level it gives: LastLvl + offset within 1 … maxLvl
    };
    /// One ability of a category's pool.
    struct AbilityRow {
        ItemCategoryData::Ability ability = ItemCategoryData::Ability::None;
        int32_t low = 0;   ///< smallest value it can roll
        int32_t high = 0;  ///< largest value it can roll
        float percent = 0; ///< chance that a new item carries it
    };

    /// Every row of `now`, in order, with the matching row of `next` (null at the last).
    static std::vector<EraRow> Eras(const ProbilityData& now, const ProbilityData* next);
    /// One row per level, lowest first, their percents adding up to 100.
    static std::vector<LevelRow> Levels(const LevelItemData& era, const ItemCategoryData& category);
    /// One row per distinct ability of the pool, in pool order.
    static std::vector<AbilityRow> Abilities(const ItemCategoryData& category);
};
