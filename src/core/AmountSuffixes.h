#pragma once
#include <array>
#include <string_view>

/// Short-form suffixes of amounts: index i stands for the factor 1000^i ("B" is there
/// twice, as the game has always shown it).
inline constexpr std::array<std::string_view, 12> AmountSuffixes{"", "K", "M", "B", "T", "A",
                                                                 "B", "C", "D", "E", "F", "G"};
