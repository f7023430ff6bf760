#pragma once
#include <string_view>

// Sound ids: id = category * 1000 + position, like the text ids. Each category has an
// enumeration whose values are the ids; the position is the index of the sound in its
// category of the sound asset.
namespace Korvel::SpecialData::Sound {

enum class Category : int { Sfx = 0, Music = 1 };
inline constexpr int CategoryCount = 2;
inline constexpr int IdsPerCategory = 1000;

/// Sound effects, category 0.
enum class Sfx : int {
    None = 0,
    Gun_Attack,
    Arrow_Attack,
    First_Sifi_Attack,
    DestoryBase,
    Bludgening_Attack,
    Bow_Release,
    Button,
    Cannon_Impact,
    Cannon_Shoot,
    Coin_Drop,
    Coin_Gaint,
    Laser_Attack,
    Lose,
    Musket_Acttack,
    Pierce_Attack,
    Slashing_Attack,
    Ambient_1_5,
    Ambient_6,
    Start_GamePlay,
    Stone_Attack,
    Tank_Attack,
    Win,
    Equip,
    Crafting,
    LvlUp,
    NewCard,
    BodyImpact,
    Scream,
};
inline constexpr int SfxCount = 29;

/// Music, category 1.
enum class Music : int { None = 1000 };
inline constexpr int MusicCount = 1;

/// The name of a category ("Sfx", "Music"); empty for an unknown one.
std::string_view CategoryName(int category);
/// How many ids a category has; 0 for an unknown one.
int CategorySize(int category);
/// The enumerator name of a sound id ("Button" for 7, "None" for 1000); empty for an
/// unknown id.
std::string_view SoundName(int id);

}  // namespace Korvel::SpecialData::Sound
