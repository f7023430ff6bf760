/*
 * Answers lookups about sound ids from two fixed name tables by splitting an id into category and
 * position; unknown input gives an empty name or 0.
 */
#include "presentation/SoundIds.h"

#include <array>

namespace Korvel::SpecialData::Sound {
namespace {

// The order must follow the Sfx enumerators, because the id is the index. Too many names do not
// compile, but too few do and leave empty names at the end.
constexpr std::array<std::string_view, SfxCount> SfxNames = {
    "None",          "Gun_Attack",     "Arrow_Attack",    "First_Sifi_Attack", "DestoryBase",  "Bludgening_Attack",
    "Bow_Release",   "Button",         "Cannon_Impact",   "Cannon_Shoot",      "Coin_Drop",    "Coin_Gaint",
    "Laser_Attack",  "Lose",           "Musket_Acttack",  "Pierce_Attack",     "Slashing_Attack", "Ambient_1_5",
    "Ambient_6",     "Start_GamePlay", "Stone_Attack",    "Tank_Attack",       "Win",          "Equip",
    "Crafting",      "LvlUp",          "NewCard",         "BodyImpact",        "Scream",
};
constexpr std::array<std::string_view, MusicCount> MusicNames = {"None"};

}  // namespace

std::string_view CategoryName(int category) {
    switch (category) {
        case static_cast<int>(Category::Sfx): return "Sfx";
        case static_cast<int>(Category::Music): return "Music";
        default: return {};
    }
}

int CategorySize(int category) {
    switch (category) {
        case static_cast<int>(Category::Sfx): return SfxCount;
        case static_cast<int>(Category::Music): return MusicCount;
        default: return 0;
    }
}

std::string_view SoundName(int id) {
    // Division truncates toward zero, so -5 would give category 0 and position -5, which passes
    // the size check below.
    if (id < 0) return {};
    const int category = id / IdsPerCategory;
    const int position = id % IdsPerCategory;
    // An unknown category has size 0 and is refused here too, so the choice below is between Sfx
    // and Music: 1000 gives category 1, position 0.
    if (position >= CategorySize(category)) return {};
    return category == static_cast<int>(Category::Sfx) ? SfxNames[static_cast<size_t>(position)]
                                                         : MusicNames[static_cast<size_t>(position)];
}

}  // namespace Korvel::SpecialData::Sound
