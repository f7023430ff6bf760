/*
 * Builds compile-time tables that pair each text id with its enumerator's spelling, and answers
 * lookups on them by category. A macro makes each entry from one enumerator, and a static
 * assertion after each table stops the build if its ids have a gap, a repeat or a wrong order. The
 * tables are then gathered into one array indexed by the category's number, which both category
 * lookups reach through the same bounds-checked helper. Callers get views of constant static data,
 * so nothing is allocated, no initialisation call is needed, and the views stay valid for the
 * whole program.
 */
#include "presentation/LanguageIds.h"

#include <cstddef>

namespace Korvel::SpecialData::Language {

namespace {

// The name is the enumerator's own spelling, so the tables cannot drift from the enums.
// clang-format off
#define KORVEL_TEXT_ID(Enum, entry) TextIdName{static_cast<int>(Enum::entry), #entry}
// clang-format on

// Every id of the category from its first to `last`, in order, once each.
template <size_t N, class Id>
constexpr bool InIdOrder(const TextIdName (&entries)[N], Category category, Id last) {
    // Ties the table's length to the id of `last`: with 22 entries in category 3, `last` has to be
    // 3 * 1000 + 22 - 1 = 3021. Without this test a table cut short at its end would pass, because
    // the loop below only looks at entries that are there.
    if (static_cast<int>(last) != static_cast<int>(category) * IdsPerCategory + static_cast<int>(N) - 1)
        return false;
    // Entry i has to hold the category's first id plus i, so two swapped entries fail even though
    // the length is right. This is what lets a position in the table stand for the position within
    // the category.
    for (size_t i = 0; i < N; ++i)
        if (entries[i].id != static_cast<int>(category) * IdsPerCategory + static_cast<int>(i)) return false;
    // Reached only when length and order both hold, so the ids run without gaps from the
    // category's first to `last`.
    return true;
}

// The entry names are also the names used in the text tables, so the odd spellings here are part
// of the data: renaming an enumerator changes the name that a language file's entry is matched to.
constexpr TextIdName kDefaultEntries[] = {
    KORVEL_TEXT_ID(Default, Play),
    KORVEL_TEXT_ID(Default, Battle),
    KORVEL_TEXT_ID(Default, Defeat_Enemy),
    KORVEL_TEXT_ID(Default, Spawn_First_Soldier),
    KORVEL_TEXT_ID(Default, Spawn_Second_Soldier),
    KORVEL_TEXT_ID(Default, Spawn_Third_Soldier),
    KORVEL_TEXT_ID(Default, Spawn_Units),
    KORVEL_TEXT_ID(Default, Watch_Ads),
    KORVEL_TEXT_ID(Default, Daily),
    KORVEL_TEXT_ID(Default, Card),
    KORVEL_TEXT_ID(Default, Cards),
    KORVEL_TEXT_ID(Default, Shop),
    KORVEL_TEXT_ID(Default, Loading),
    KORVEL_TEXT_ID(Default, Upgrades),
    KORVEL_TEXT_ID(Default, Evolution),
    KORVEL_TEXT_ID(Default, Evolve),
    KORVEL_TEXT_ID(Default, Timeline),
    KORVEL_TEXT_ID(Default, Food_Production),
    KORVEL_TEXT_ID(Default, Base_Health),
    KORVEL_TEXT_ID(Default, Level),
    KORVEL_TEXT_ID(Default, Evolve_to_unlock_better_units),
    KORVEL_TEXT_ID(Default, Evolving_will_reset_your_progress),
    KORVEL_TEXT_ID(Default, Coins_collected),
    KORVEL_TEXT_ID(Default, Upgrade),
    KORVEL_TEXT_ID(Default, All_Unit_Damage),
    KORVEL_TEXT_ID(Default, All_Unit_HP),
    KORVEL_TEXT_ID(Default, Name_Money),
    KORVEL_TEXT_ID(Default, Lose),
    KORVEL_TEXT_ID(Default, Win),
    KORVEL_TEXT_ID(Default, Collect_reward),
    KORVEL_TEXT_ID(Default, Collect),
    KORVEL_TEXT_ID(Default, Travel_To_Next_Timeline),
    KORVEL_TEXT_ID(Default, GO),
    KORVEL_TEXT_ID(Default, Pause),
    KORVEL_TEXT_ID(Default, Mainmenu),
    KORVEL_TEXT_ID(Default, Continu),
    KORVEL_TEXT_ID(Default, Setting),
    KORVEL_TEXT_ID(Default, Sound),
    KORVEL_TEXT_ID(Default, Contact_US),
    KORVEL_TEXT_ID(Default, Telegram),
    KORVEL_TEXT_ID(Default, Ieita),
    KORVEL_TEXT_ID(Default, Detail_Travel),
    KORVEL_TEXT_ID(Default, Make),
    KORVEL_TEXT_ID(Default, Capecity),
    KORVEL_TEXT_ID(Default, Rate),
    KORVEL_TEXT_ID(Default, Rate_Game),
    KORVEL_TEXT_ID(Default, Yes),
    KORVEL_TEXT_ID(Default, Stage_3),
    KORVEL_TEXT_ID(Default, Stage_5),
    KORVEL_TEXT_ID(Default, Timeline_2),
    KORVEL_TEXT_ID(Default, Place_Your_ADS),
    KORVEL_TEXT_ID(Default, Free_Ads),
    KORVEL_TEXT_ID(Default, Change_Enemy),
    KORVEL_TEXT_ID(Default, Energy),
    KORVEL_TEXT_ID(Default, Fill_Energy),
    KORVEL_TEXT_ID(Default, Buy),
    KORVEL_TEXT_ID(Default, Full),
    KORVEL_TEXT_ID(Default, Batlle),
    KORVEL_TEXT_ID(Default, LeaderBord),
    KORVEL_TEXT_ID(Default, Rank),
    KORVEL_TEXT_ID(Default, Cup),
    KORVEL_TEXT_ID(Default, Name),
    KORVEL_TEXT_ID(Default, Set_Name),
    KORVEL_TEXT_ID(Default, Submit),
    KORVEL_TEXT_ID(Default, Unlock_Stage_03),
    KORVEL_TEXT_ID(Default, Challange),
    KORVEL_TEXT_ID(Default, SpecialPack_Noroz),
    KORVEL_TEXT_ID(Default, Spe),
    KORVEL_TEXT_ID(Default, Achivments),
    KORVEL_TEXT_ID(Default, Spiner),
};
// Category 0 has no offset, so position and id are the same: 70 entries end at id 69. The check
// knows the end of the enumeration only through the enumerator named here, so a word appended to
// the enumeration needs its entry in the table and its name in this assertion.
static_assert(InIdOrder(kDefaultEntries, Category::Default, Default::Spiner));

// Six stages for each of three timelines, with the stage number running fastest: T02_S03 is at
// position 6 + 2 = 8, which is id 1008.
constexpr TextIdName kStageNameEntries[] = {
    KORVEL_TEXT_ID(StageName, T01_S01), KORVEL_TEXT_ID(StageName, T01_S02),
    KORVEL_TEXT_ID(StageName, T01_S03), KORVEL_TEXT_ID(StageName, T01_S04),
    KORVEL_TEXT_ID(StageName, T01_S05), KORVEL_TEXT_ID(StageName, T01_S06),
    KORVEL_TEXT_ID(StageName, T02_S01), KORVEL_TEXT_ID(StageName, T02_S02),
    KORVEL_TEXT_ID(StageName, T02_S03), KORVEL_TEXT_ID(StageName, T02_S04),
    KORVEL_TEXT_ID(StageName, T02_S05), KORVEL_TEXT_ID(StageName, T02_S06),
    KORVEL_TEXT_ID(StageName, T03_S01), KORVEL_TEXT_ID(StageName, T03_S02),
    KORVEL_TEXT_ID(StageName, T03_S03), KORVEL_TEXT_ID(StageName, T03_S04),
    KORVEL_TEXT_ID(StageName, T03_S05), KORVEL_TEXT_ID(StageName, T03_S06),
};
// 18 entries from 1000 on, so the last id has to be 1017.
static_assert(InIdOrder(kStageNameEntries, Category::StageName, StageName::T03_S06));

// S1 to S3 sit between the second and third timelines and have to stay there: T02_S06_S3 is 2035,
// S1 is 2036 and T03_S01_S1 is 2039. A formula of 18 ids per timeline and 3 per stage therefore
// needs 3 more for the third timeline.
constexpr TextIdName kSoldiersEntries[] = {
    KORVEL_TEXT_ID(Soldiers, T01_S01_S1), KORVEL_TEXT_ID(Soldiers, T01_S01_S2),
    KORVEL_TEXT_ID(Soldiers, T01_S01_S3), KORVEL_TEXT_ID(Soldiers, T01_S02_S1),
    KORVEL_TEXT_ID(Soldiers, T01_S02_S2), KORVEL_TEXT_ID(Soldiers, T01_S02_S3),
    KORVEL_TEXT_ID(Soldiers, T01_S03_S1), KORVEL_TEXT_ID(Soldiers, T01_S03_S2),
    KORVEL_TEXT_ID(Soldiers, T01_S03_S3), KORVEL_TEXT_ID(Soldiers, T01_S04_S1),
    KORVEL_TEXT_ID(Soldiers, T01_S04_S2), KORVEL_TEXT_ID(Soldiers, T01_S04_S3),
    KORVEL_TEXT_ID(Soldiers, T01_S05_S1), KORVEL_TEXT_ID(Soldiers, T01_S05_S2),
    KORVEL_TEXT_ID(Soldiers, T01_S05_S3), KORVEL_TEXT_ID(Soldiers, T01_S06_S1),
    KORVEL_TEXT_ID(Soldiers, T01_S06_S2), KORVEL_TEXT_ID(Soldiers, T01_S06_S3),
    KORVEL_TEXT_ID(Soldiers, T02_S01_S1), KORVEL_TEXT_ID(Soldiers, T02_S01_S2),
    KORVEL_TEXT_ID(Soldiers, T02_S01_S3), KORVEL_TEXT_ID(Soldiers, T02_S02_S1),
    KORVEL_TEXT_ID(Soldiers, T02_S02_S2), KORVEL_TEXT_ID(Soldiers, T02_S02_S3),
    KORVEL_TEXT_ID(Soldiers, T02_S03_S1), KORVEL_TEXT_ID(Soldiers, T02_S03_S2),
    KORVEL_TEXT_ID(Soldiers, T02_S03_S3), KORVEL_TEXT_ID(Soldiers, T02_S04_S1),
    KORVEL_TEXT_ID(Soldiers, T02_S04_S2), KORVEL_TEXT_ID(Soldiers, T02_S04_S3),
    KORVEL_TEXT_ID(Soldiers, T02_S05_S1), KORVEL_TEXT_ID(Soldiers, T02_S05_S2),
    KORVEL_TEXT_ID(Soldiers, T02_S05_S3), KORVEL_TEXT_ID(Soldiers, T02_S06_S1),
    KORVEL_TEXT_ID(Soldiers, T02_S06_S2), KORVEL_TEXT_ID(Soldiers, T02_S06_S3),
    KORVEL_TEXT_ID(Soldiers, S1),         KORVEL_TEXT_ID(Soldiers, S2),
    KORVEL_TEXT_ID(Soldiers, S3),         KORVEL_TEXT_ID(Soldiers, T03_S01_S1),
    KORVEL_TEXT_ID(Soldiers, T03_S01_S2), KORVEL_TEXT_ID(Soldiers, T03_S01_S3),
    KORVEL_TEXT_ID(Soldiers, T03_S02_S1), KORVEL_TEXT_ID(Soldiers, T03_S02_S2),
    KORVEL_TEXT_ID(Soldiers, T03_S02_S3), KORVEL_TEXT_ID(Soldiers, T03_S03_S1),
    KORVEL_TEXT_ID(Soldiers, T03_S03_S2), KORVEL_TEXT_ID(Soldiers, T03_S03_S3),
    KORVEL_TEXT_ID(Soldiers, T03_S04_S1), KORVEL_TEXT_ID(Soldiers, T03_S04_S2),
    KORVEL_TEXT_ID(Soldiers, T03_S04_S3), KORVEL_TEXT_ID(Soldiers, T03_S05_S1),
    KORVEL_TEXT_ID(Soldiers, T03_S05_S2), KORVEL_TEXT_ID(Soldiers, T03_S05_S3),
    KORVEL_TEXT_ID(Soldiers, T03_S06_S1), KORVEL_TEXT_ID(Soldiers, T03_S06_S2),
    KORVEL_TEXT_ID(Soldiers, T03_S06_S3),
};
// 36 soldiers of two timelines, 3 generic ones and 18 of the third make 57 entries, ending at
// 2056.
static_assert(InIdOrder(kSoldiersEntries, Category::Soldiers, Soldiers::T03_S06_S3));

// The rarity names stand in the middle of the card titles, at 3012 (Common) to 3015 (Legendry),
// and more titles follow them, so a card's id can't be taken as an unbroken count of cards.
constexpr TextIdName kCardsEntries[] = {
    KORVEL_TEXT_ID(Cards, Wooden_Shield),  KORVEL_TEXT_ID(Cards, Viking_Helmet),
    KORVEL_TEXT_ID(Cards, Health_Potion),  KORVEL_TEXT_ID(Cards, Metal_Armor),
    KORVEL_TEXT_ID(Cards, Battle_Axe),     KORVEL_TEXT_ID(Cards, War_Axe),
    KORVEL_TEXT_ID(Cards, Hammer),         KORVEL_TEXT_ID(Cards, Sword),
    KORVEL_TEXT_ID(Cards, Justice_Shield), KORVEL_TEXT_ID(Cards, Samurai_Helmet),
    KORVEL_TEXT_ID(Cards, Mega_Sword),     KORVEL_TEXT_ID(Cards, Rapid_Bow),
    KORVEL_TEXT_ID(Cards, Common),         KORVEL_TEXT_ID(Cards, Rare),
    KORVEL_TEXT_ID(Cards, Epic),           KORVEL_TEXT_ID(Cards, Legendry),
    KORVEL_TEXT_ID(Cards, Justice_Swords), KORVEL_TEXT_ID(Cards, Mace),
    KORVEL_TEXT_ID(Cards, Special_Shield), KORVEL_TEXT_ID(Cards, Immune_System),
    KORVEL_TEXT_ID(Cards, Deadly_Poison),  KORVEL_TEXT_ID(Cards, Castle),
};
static_assert(InIdOrder(kCardsEntries, Category::Cards, Cards::Castle));

// The spellings are the same as in the stage names and the stage information, so a name identifies
// an entry only together with its category: T01_S01 is 1000, 4000 or 5000 depending on the
// enumeration given to the macro.
constexpr TextIdName kAgeEntries[] = {
    KORVEL_TEXT_ID(Age, T01_S01), KORVEL_TEXT_ID(Age, T01_S02), KORVEL_TEXT_ID(Age, T01_S03),
    KORVEL_TEXT_ID(Age, T01_S04), KORVEL_TEXT_ID(Age, T01_S05), KORVEL_TEXT_ID(Age, T01_S06),
    KORVEL_TEXT_ID(Age, T02_S01), KORVEL_TEXT_ID(Age, T02_S02), KORVEL_TEXT_ID(Age, T02_S03),
    KORVEL_TEXT_ID(Age, T02_S04), KORVEL_TEXT_ID(Age, T02_S05), KORVEL_TEXT_ID(Age, T02_S06),
    KORVEL_TEXT_ID(Age, T03_S01), KORVEL_TEXT_ID(Age, T03_S02), KORVEL_TEXT_ID(Age, T03_S03),
    KORVEL_TEXT_ID(Age, T03_S04), KORVEL_TEXT_ID(Age, T03_S05), KORVEL_TEXT_ID(Age, T03_S06),
};
static_assert(InIdOrder(kAgeEntries, Category::Age, Age::T03_S06));

// Keeps the same stage order as the age names, so one stage's entries in the two tables are
// exactly 1000 apart, such as 4007 and 5007 for T02_S02.
constexpr TextIdName kInfoEntries[] = {
    KORVEL_TEXT_ID(Info, T01_S01), KORVEL_TEXT_ID(Info, T01_S02), KORVEL_TEXT_ID(Info, T01_S03),
    KORVEL_TEXT_ID(Info, T01_S04), KORVEL_TEXT_ID(Info, T01_S05), KORVEL_TEXT_ID(Info, T01_S06),
    KORVEL_TEXT_ID(Info, T02_S01), KORVEL_TEXT_ID(Info, T02_S02), KORVEL_TEXT_ID(Info, T02_S03),
    KORVEL_TEXT_ID(Info, T02_S04), KORVEL_TEXT_ID(Info, T02_S05), KORVEL_TEXT_ID(Info, T02_S06),
    KORVEL_TEXT_ID(Info, T03_S01), KORVEL_TEXT_ID(Info, T03_S02), KORVEL_TEXT_ID(Info, T03_S03),
    KORVEL_TEXT_ID(Info, T03_S04), KORVEL_TEXT_ID(Info, T03_S05), KORVEL_TEXT_ID(Info, T03_S06),
};
static_assert(InIdOrder(kInfoEntries, Category::Info, Info::T03_S06));

#undef KORVEL_TEXT_ID

// One category's name with a view of its entries. The view lets tables of different lengths share
// one array; it owns nothing and relies on the constant arrays above having static storage.
struct CategoryTable {
    std::string_view name;
    std::span<const TextIdName> entries;
};

// The rows have to follow the numeric order of Category, because the lookup uses the category's
// value as the index. The assertions above check the ids inside each table, not the order of these
// rows. A row too many fails to compile, while a missing one would leave an empty name and an
// empty view at the end.
constexpr CategoryTable kCategories[CategoryCount] = {
    {"Default", kDefaultEntries},   {"StageName", kStageNameEntries},
    {"Soldiers", kSoldiersEntries}, {"Cards", kCardsEntries},
    {"Age", kAgeEntries},           {"Info", kInfoEntries},
};

// Shared by the two public category lookups so that both treat a bad category alike, giving null
// instead of reading outside the array.
constexpr const CategoryTable* Find(Category category) {
    const int i = static_cast<int>(category);
    // A Category can hold any int through a cast, so both ends are tested: -1 and 6 give null, 0
    // to 5 give a row.
    return i >= 0 && i < CategoryCount ? &kCategories[i] : nullptr;
}

// The position is the slot number, so the order matters as much as the spelling: slot 1 is
// "OutLineBlack_Shadow".
constexpr std::string_view kMaterialNames[MaterialCount] = {"Normal", "OutLineBlack_Shadow", "Normal_black"};

}  // namespace

std::span<const std::string_view> MaterialNames() { return kMaterialNames; }

// An empty result marks an unknown category without ambiguity, since each of the six rows has a
// non-empty name.
std::string_view CategoryName(Category category) {
    const CategoryTable* table = Find(category);
    return table ? table->name : std::string_view{};
}

// Position p of the result holds id category * 1000 + p, as asserted for each table, so a caller
// may index it by id % 1000 after checking the size: 3021 is index 21 of the 22 card entries. For
// an unknown category the size is 0 and a loop over the result does nothing.
std::span<const TextIdName> Entries(Category category) {
    const CategoryTable* table = Find(category);
    return table ? table->entries : std::span<const TextIdName>{};
}

}  // namespace Korvel::SpecialData::Language
