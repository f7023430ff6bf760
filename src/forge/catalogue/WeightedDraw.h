#pragma once
#include <cstddef>

#include "platform/core/Random.h"

/// The weighted row draw shared by the era table and the level-offset table: a uniform
/// float r in [0, total] (both ends), then each row's weight taken off r in turn; the row
/// that brings r to zero or below is taken, and the last row takes whatever is left. A
/// draw on a boundary therefore takes the earlier row, and a draw of exactly 0 takes row
/// 0 even when its weight is 0. Returns -1 only for no rows.
template <class Rows, class Weight>
int DrawWeightedRow(engine::Random& random, const Rows& rows, Weight weight) {
    const size_t count = rows.size();
    if (count == 0) return -1;
    float total = 0;
    for (const auto& row : rows) total += static_cast<float>(weight(row));
    float remainder = random.Range(0.f, total);
    for (size_t i = 0; i + 1 < count; ++i) {
        remainder -= static_cast<float>(weight(rows[i]));
        if (remainder <= 0) return static_cast<int>(i);
    }
    return static_cast<int>(count - 1);
}
