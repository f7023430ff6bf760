/*
 * Picks a random summon row by weight: Draw totals the positive weights and RowOf walks the same
 * running sum to find the row hit.
 */
#include "companions/SummonTable.h"

#include <algorithm>

#include "platform/core/Random.h"

namespace SummonTable {

float WeightAt(std::span<const float> weights, int32_t lvl) {
    if (weights.empty()) return 0;
    return weights[size_t(std::clamp<int64_t>(lvl, 0, int64_t(weights.size()) - 1))];
}

std::optional<size_t> RowOf(std::span<const float> weights, float r) {
    float sum = 0;
    std::optional<size_t> lastPositive;
    for (size_t i = 0; i < weights.size(); ++i) {
        // Draw's total leaves these rows out too; weights 2, 0, 3 with r = 2 skip row 1 and give
        // row 2.
        if (weights[i] <= 0) continue;
        lastPositive = i;
        sum += weights[i];
        if (r < sum) return i;
    }
    return lastPositive;
}

std::optional<size_t> Draw(std::span<const float> weights, engine::Random& random) {
    float total = 0;
    for (float w : weights) total += std::max(w, 0.f);
    if (total <= 0) return std::nullopt;
    return RowOf(weights, random.Range(0.f, total));
}

Counted Count(int32_t count, int32_t need) {
    // With need 10, a count of 8 gives {9, false} and 9 gives {0, true}.
    if (count + 1 >= need) return {0, true};
    return {count + 1, false};
}

int32_t Clamped(std::span<const int32_t> list, int32_t index) {
    if (list.empty()) return 0;
    return list[size_t(std::clamp<int64_t>(index, 0, int64_t(list.size()) - 1))];
}

}  // namespace SummonTable
