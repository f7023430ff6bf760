#pragma once
#include <cstdint>
#include <string>

/// The equipment slot (`LevelItemData::Type`), declared apart from the era so that the
/// category and the item can name it without the era's header.
enum class LevelItemDataType : int32_t {
    Gun = 0,
    Helmet = 1,
    Shoes = 2,
    Body = 3,
    Bundle_01 = 4,
    Bundle_02 = 5,
    Bundle_03 = 6,
    Bundle_04 = 7,
};
inline constexpr int LevelItemDataTypeCount = 8;

/// One row of an era's level-offset table (`LevelItemData::Probility`).
struct LevelItemDataProbility {
    std::string name;       ///< label: weight "/" total "_" scale "% -> " ["+"] value
    int32_t probilty = 10;  ///< weight
    int32_t value = 1;      ///< level offset, may be zero or negative
    float scale = 0;        ///< the row's share of the table in whole percent
};
