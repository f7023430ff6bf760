#pragma once
#include <string>

// Game-wide constants and shared enumerations. The sound ids live in
// presentation/SoundIds.h and the text ids in presentation/LanguageIds.h, in the same
// namespace.
namespace Korvel::SpecialData {

// The game's number on the backend.
inline constexpr int GameID = 2;

enum class NameCurrency : int {
    Coin = 0,
    Gem = 1,
    Ads = 2,
    Potk = 3,  // hammers, spent by the forge
    Upgrade = 4,
    Key_01 = 5,
    Key_02 = 6,
    Key_03 = 7,
    Key_04 = 8,
    Book = 9,
    Egg = 10,
};
inline constexpr int CurrencyCount = 11;
const char* CurrencyEnumName(NameCurrency c);

// Index of the effect pools of the battlefield.
enum class Particle : int { Soldier_death = 0, Soldier_Hit_Enemy = 1, Soldier_Hit_Friend = 2 };

enum class Tutorial : int { Click = 0, End = 1 };

// Achievement kinds: each counts one thing the game does (Test_01 is reported only by the
// test component).
enum class Achivment : int {
    Test_01 = 0,
    Kill_Enemy = 1,
    Craft_Item = 2,
    Sell_Item = 3,
    Win_Level = 4,
    Win_Stage = 5,
    Forge_LevelUp = 6,
    Watch_Ads = 7,
    Spin_Wheel = 8,
    Collect_Energy = 9,
    Claim_Mission = 10,
};
inline constexpr int AchivmentCount = 11;
const char* AchivmentEnumName(Achivment kind);

// Text styles: index into a language's font materials.
enum class MaterialLanguage : int { Normal = 0, OutLineBlack_Shadow = 1, Normal_black = 2 };

// The advert placement list: a JSON array of {name, key} with '|' in place of every
// double quote. The placement id itself is a setting; this builds the text from it.
std::string Ads(const std::string& mainPlacementId);

}  // namespace Korvel::SpecialData
