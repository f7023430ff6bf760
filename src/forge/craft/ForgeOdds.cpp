/*
 * Works out the percentages shown to the player from the era, level-offset and ability tables. The
 * functions keep no state and change none of the tables, so they can be called in any order.
 * Weights need not add up to 100, since Percent divides by their total. Rows that lead to the same
 * visible outcome are merged rather than listed twice.
 */
#include "forge/craft/ForgeOdds.h"

#include <algorithm>
#include <cmath>

#include "forge/catalogue/LevelItemData.h"
#include "forge/catalogue/ProbilityData.h"

namespace {

template <class Rows, class Weight>
float Total(const Rows& rows, Weight weight) {
    float total = 0;
    for (const auto& row : rows) total += static_cast<float>(weight(row));
    return total;
}

// A table whose weights are all 0 gives 0 percent instead of a division by zero.
float Percent(float weight, float total) { return total > 0 ? weight / total * 100 : 0; }

float EraWeight(const ProbilityData::Probilty& row) { return row.probilty; }

}  // namespace

std::vector<ForgeOdds::EraRow> ForgeOdds::Eras(const ProbilityData& now, const ProbilityData* next) {
    const float total = Total(now.probilties, EraWeight);
    const float nextTotal = next ? Total(next->probilties, EraWeight) : 0;
    std::vector<EraRow> rows(now.probilties.size());
    bool laterDrops = false;
    // Walks from the last row to the first so that laterDrops already covers the rows behind the
    // current one. Weights 50, 0, 50, 0 reveal the first three rows: the second cannot drop but a
    // later one can.
    for (size_t i = rows.size(); i-- > 0;) {
        const ProbilityData::Probilty& row = now.probilties[i];
        laterDrops = laterDrops || row.probilty != 0;
        rows[i].era = row.item;
        rows[i].now = Percent(row.probilty, total);
        rows[i].revealed = laterDrops;
        // The next level's table may be shorter; a row it lacks keeps an empty `next`, which
        // differs from a chance of 0.
        if (next && i < next->probilties.size()) rows[i].next = Percent(next->probilties[i].probilty, nextTotal);
    }
    return rows;
}

std::vector<ForgeOdds::LevelRow> ForgeOdds::Levels(const LevelItemData& era, const ItemCategoryData& category) {
    const float total = Total(era.probilties, [](const LevelItemData::Probility& r) { return r.probilty; });
    const int64_t last = category.LastLvl();
    std::vector<LevelRow> rows;
    for (const LevelItemData::Probility& row : era.probilties) {
        // With a last level of 1, the offsets -2, 0 and 1 give the levels 1, 1 and 2, so the first
        // two rows share one outcome.
        const auto level =
            static_cast<int32_t>(std::clamp<int64_t>(last + row.value, 1, std::max(1, category.maxLvl)));
        const float percent = Percent(static_cast<float>(row.probilty), total);
        // Offsets that clamp to one level are one outcome: one row, their chances added.
        auto same =
            std::find_if(rows.begin(), rows.end(), [&](const LevelRow& r) { return r.level == level; });
        if (same != rows.end())
            same->percent += percent;
        else
            rows.push_back({static_cast<int32_t>(level - last), percent, level});
    }
    std::sort(rows.begin(), rows.end(),
              [](const LevelRow& a, const LevelRow& b) { return a.level < b.level; });
    return rows;
}

std::vector<ForgeOdds::AbilityRow> ForgeOdds::Abilities(const ItemCategoryData& category) {
    std::vector<AbilityRow> rows;
    const int pool = static_cast<int>(category.abilities.size());
    if (pool == 0) return rows;
    // The number of draws is uniform over [x, y) (x alone for y <= x), clamped as the draw does.
    const auto [x, y] = category.countAbility;
    std::vector<int> draws;
    // A pair (1, 3) gives the draw counts 1 and 2, and (2, 2) gives 2 alone. The list is therefore
    // never empty, and the division by its size below holds.
    for (int d = x; d < std::max(y, x + 1); ++d) draws.push_back(std::clamp(d, x, std::max(x, pool)));
    for (const ItemCategoryData::AbilityClass& entry : category.abilities) {
        auto held = std::find_if(rows.begin(), rows.end(), [&](const AbilityRow& r) { return r.ability == entry.ability; });
        const int32_t low = entry.range.first;
        // The upper end of the range is excluded: 10 to 15 gives (1500 - 1) / 100 = 14.
        const int32_t high = entry.range.second > low ? (100 * entry.range.second - 1) / 100 : low;
        if (held != rows.end()) {
            held->low = std::min(held->low, low);
            held->high = std::max(held->high, high);
            continue;
        }
        const int sharing = static_cast<int>(std::count_if(category.abilities.begin(), category.abilities.end(),
                                                           [&](const auto& a) { return a.ability == entry.ability; }));
        // It appears when at least one draw lands on one of its entries.
        const double missOne = 1.0 - static_cast<double>(sharing) / pool;
        // Averages the chance of missing over the possible draw counts. With one entry in a pool
        // of four and the counts 1 and 2, that is (0.75 + 0.5625) / 2 = 0.65625, so the ability
        // shows about 34.4 percent.
        double absent = 0;
        for (int d : draws) absent += std::pow(missOne, std::max(0, d));
        absent /= static_cast<double>(draws.size());
        rows.push_back({entry.ability, low, high, static_cast<float>((1.0 - absent) * 100)});
    }
    return rows;
}
