#pragma once
#include <span>
#include <string_view>

// Text ids: id = category * 1000 + position. Each category has an enumeration of its own
// whose values are the ids, so that any of them can be handed to LanguageController.
namespace Korvel::SpecialData::Language {

enum class Category : int { Default = 0, StageName = 1, Soldiers = 2, Cards = 3, Age = 4, Info = 5 };
inline constexpr int CategoryCount = 6;
inline constexpr int IdsPerCategory = 1000;

/// General words: buttons, page titles, messages, mission texts.
enum class Default : int {
    Play = 0,
    Battle,
    Defeat_Enemy,
    Spawn_First_Soldier,
    Spawn_Second_Soldier,
    Spawn_Third_Soldier,
    Spawn_Units,
    Watch_Ads,
    Daily,
    Card,
    Cards,
    Shop,
    Loading,
    Upgrades,
    Evolution,
    Evolve,
    Timeline,
    Food_Production,
    Base_Health,
    Level,
    Evolve_to_unlock_better_units,
    Evolving_will_reset_your_progress,
    Coins_collected,
    Upgrade,
    All_Unit_Damage,
    All_Unit_HP,
    Name_Money,
    Lose,
    Win,
    Collect_reward,
    Collect,
    Travel_To_Next_Timeline,
    GO,
    Pause,
    Mainmenu,
    Continu,
    Setting,
    Sound,
    Contact_US,
    Telegram,
    Ieita,
    Detail_Travel,
    Make,
    Capecity,
    Rate,
    Rate_Game,
    Yes,
    Stage_3,
    Stage_5,
    Timeline_2,
    Place_Your_ADS,
    Free_Ads,
    Change_Enemy,
    Energy,
    Fill_Energy,
    Buy,
    Full,
    Batlle,
    LeaderBord,
    Rank,
    Cup,
    Name,
    Set_Name,
    Submit,
    Unlock_Stage_03,
    Challange,
    SpecialPack_Noroz,
    Spe,
    Achivments,
    Spiner,
};

/// Timeline t, stage s: 1000 + 6 * (t - 1) + (s - 1).
enum class StageName : int {
    T01_S01 = 1000, T01_S02, T01_S03, T01_S04, T01_S05, T01_S06,
    T02_S01, T02_S02, T02_S03, T02_S04, T02_S05, T02_S06,
    T03_S01, T03_S02, T03_S03, T03_S04, T03_S05, T03_S06,
};

/// Three soldiers per stage of the first two timelines, the three generic soldier kinds
/// (S1 to S3, used in mission texts), then the soldiers of the third timeline.
enum class Soldiers : int {
    T01_S01_S1 = 2000, T01_S01_S2, T01_S01_S3,
    T01_S02_S1, T01_S02_S2, T01_S02_S3,
    T01_S03_S1, T01_S03_S2, T01_S03_S3,
    T01_S04_S1, T01_S04_S2, T01_S04_S3,
    T01_S05_S1, T01_S05_S2, T01_S05_S3,
    T01_S06_S1, T01_S06_S2, T01_S06_S3,
    T02_S01_S1, T02_S01_S2, T02_S01_S3,
    T02_S02_S1, T02_S02_S2, T02_S02_S3,
    T02_S03_S1, T02_S03_S2, T02_S03_S3,
    T02_S04_S1, T02_S04_S2, T02_S04_S3,
    T02_S05_S1, T02_S05_S2, T02_S05_S3,
    T02_S06_S1, T02_S06_S2, T02_S06_S3,
    S1, S2, S3,
    T03_S01_S1, T03_S01_S2, T03_S01_S3,
    T03_S02_S1, T03_S02_S2, T03_S02_S3,
    T03_S03_S1, T03_S03_S2, T03_S03_S3,
    T03_S04_S1, T03_S04_S2, T03_S04_S3,
    T03_S05_S1, T03_S05_S2, T03_S05_S3,
    T03_S06_S1, T03_S06_S2, T03_S06_S3,
};

/// Card titles and rarity names.
enum class Cards : int {
    Wooden_Shield = 3000,
    Viking_Helmet,
    Health_Potion,
    Metal_Armor,
    Battle_Axe,
    War_Axe,
    Hammer,
    Sword,
    Justice_Shield,
    Samurai_Helmet,
    Mega_Sword,
    Rapid_Bow,
    Common,
    Rare,
    Epic,
    Legendry,
    Justice_Swords,
    Mace,
    Special_Shield,
    Immune_System,
    Deadly_Poison,
    Castle,
};

/// Age names, one per stage, in the order of StageName.
enum class Age : int {
    T01_S01 = 4000, T01_S02, T01_S03, T01_S04, T01_S05, T01_S06,
    T02_S01, T02_S02, T02_S03, T02_S04, T02_S05, T02_S06,
    T03_S01, T03_S02, T03_S03, T03_S04, T03_S05, T03_S06,
};

/// Stage information, one per stage, in the order of StageName.
enum class Info : int {
    T01_S01 = 5000, T01_S02, T01_S03, T01_S04, T01_S05, T01_S06,
    T02_S01, T02_S02, T02_S03, T02_S04, T02_S05, T02_S06,
    T03_S01, T03_S02, T03_S03, T03_S04, T03_S05, T03_S06,
};

/// A text id with its enumerator's name, which is the entry's name in the text tables.
struct TextIdName {
    int id;
    std::string_view name;
};

/// Names of the `MaterialLanguage` slots (Normal, OutLineBlack_Shadow, Normal_black), in
/// slot order.
inline constexpr int MaterialCount = 3;
std::span<const std::string_view> MaterialNames();

/// The category's name ("Default", "StageName", ...); empty for an unknown category.
std::string_view CategoryName(Category category);
/// The category's entries in id order; empty for an unknown category.
std::span<const TextIdName> Entries(Category category);

}  // namespace Korvel::SpecialData::Language
