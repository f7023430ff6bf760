#pragma once
#include <cstddef>

#include "platform/core/Random.h"

/// The weighted row pick shared by the era table and the level-offset table, for a point
/// r in [0, total]: each row's weight is taken off r in turn; the row that brings r to
/// zero or below is taken, and the last row takes whatever is left. A point on a boundary
/// therefore takes the earlier row, and r = 0 takes row 0 even when its weight is 0.
/// Returns -1 only for no rows.
template <class Rows, class Weight>
int PickWeightedRow(const Rows& rows, Weight weight, float r) {
    const size_t count = rows.size();
    if (count == 0) return -1;
    for (size_t i = 0; i + 1 < count; ++i) {
        r -= static_cast<float>(weight(rows[i]));
        if (r <= 0) return static_cast<int>(i);
    }
    return static_cast<int>(count - 1);
}

/// PickWeightedRow at a uniform point of [0, total], both ends included.
template <class Rows, class Weight>
int DrawWeightedRow(engine::Random& random, const Rows& rows, Weight weight) {
    float total = 0;
    for (const auto& row : rows) total += static_cast<float>(weight(row));
    return PickWeightedRow(rows, weight, random.Range(0.f, total));
}
