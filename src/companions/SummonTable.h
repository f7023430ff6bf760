#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace engine {
class Random;
}

/// The summon draw shared by special powers and pets: each row of a summon table has a
/// weight per summon level, the last entry standing for every level past the end.
namespace SummonTable {

/// The row's weight at `lvl`, the index clamped to the list (0 for an empty list).
float WeightAt(std::span<const float> weights, int32_t lvl);

/// The row a draw `r` in [0, total] falls in: the first whose running sum exceeds `r`;
/// `r` equal to the total takes the last row of positive weight. None when every weight
/// is 0 (the content refuses such a level).
std::optional<size_t> RowOf(std::span<const float> weights, float r);

/// A row drawn with `random` (r uniform in [0, total], both bounds included).
std::optional<size_t> Draw(std::span<const float> weights, engine::Random& random);

/// The summon count after one more summon, and whether the summon level rises: at
/// `need` summons the count returns to 0 and the level goes up by one.
struct Counted {
    int32_t count = 0;
    bool levelUp = false;
};
Counted Count(int32_t count, int32_t need);

/// The entry of `list` at `index` clamped to it (0 for an empty list): the copies needed
/// by level and the summons needed by summon level read their tables so.
int32_t Clamped(std::span<const int32_t> list, int32_t index);

}  // namespace SummonTable
