#pragma once
#include <cstdint>

/// A pair of whole numbers; as a lock, x is the stage and y the level, both from 1.
struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;
    constexpr bool operator==(const Vector2Int&) const = default;
};
