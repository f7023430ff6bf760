#pragma once
#include <cstdint>
#include <iterator>
#include <string_view>

// The passive abilities, declared once: the name content and saves write, the label the
// forge shows, the icon, and the step of the game that applies the value (a percentage).
// The forge's texts and icons, the content readers and the battle's steps read this table.
//
// How to add a passive:
//   1. Append its value to ItemAbility (ItemCategoryData::Ability; values are stored in saves; never
//   renumber) and its row
//      to kAbilityTable at the same index (a static_assert below checks the order).
//   2. Give it the step that applies it. A bonus to the damage of every hit, or of the hits
//      of melee or ranged weapons only, needs nothing more: the damage roll adds up every
//      DamageBonus row. A passive of a new kind also adds its effect where its step runs.
//   3. Let items roll it: add it to the pools of assets/data/ItemCategories.json (and its
//      icon to assets/style.json when the icon is a new picture).

/// A passive bonus (ItemCategoryData::Ability); every value is a percentage.
enum class ItemAbility : int32_t {
    None = 0,
    Critical_Chance = 1,
    Critical_Damage = 2,
    Block_Chance = 3,
    Lifesteal = 4,
    Double_Chance = 5,
    Damage = 6,
    Melee_Damage = 7,
    Range_Damage = 8,
    Skill_Cooldown = 9,
    Skill_Damage = 10,
    Health = 11,
    Health_Regen = 12,
    Attack_Speed = 13,
};

/// Where a passive acts.
enum class AbilityStep {
    None,
    DamageBonus,     ///< the attacker's damage roll: multiplier + value / 100 (for `weapon`)
    CriticalChance,  ///< the damage roll: chance of a critical hit
    CriticalDamage,  ///< the damage roll: a critical hit's extra multiplier
    Dodge,           ///< the victim's side of a hit: chance that it misses
    LifeSteal,       ///< after a hit: the attacker heals that share of what it dealt
    DoubleAttack,    ///< after an attack: chance of a bonus attack at once
    AttackSpeed,     ///< each attack: reload shortened, animation sped up
    Regen,           ///< once a second: that share of the maximum health back
    MaxHealth,       ///< the hero's refresh: maximum health raised
    Skill,           ///< read by the special powers, not by the battle's steps
};

/// The weapons a DamageBonus applies to.
enum class AbilityWeapon { Any, Melee, Ranged };

struct AbilityInfo {
    ItemAbility ability = ItemAbility::None;
    /// The enumerator name, as content and labels write it.
    std::string_view name;
    /// The label the forge shows before the value (with its surrounding spaces).
    std::string_view text;
    /// Atlas sprite of the ability's icon.
    std::string_view icon;
    AbilityStep step = AbilityStep::None;
    AbilityWeapon weapon = AbilityWeapon::Any;
};

inline constexpr AbilityInfo kAbilityTable[] = {
    {ItemAbility::None, "None", "", "", AbilityStep::None},
    {ItemAbility::Critical_Chance, "Critical_Chance", " شانس ضربه کاری ", "ability_critical",
     AbilityStep::CriticalChance},
    {ItemAbility::Critical_Damage, "Critical_Damage", " صدمه ضربه کاری ", "collision",
     AbilityStep::CriticalDamage},
    {ItemAbility::Block_Chance, "Block_Chance", " جاخالی ", "shield_picture", AbilityStep::Dodge},
    {ItemAbility::Lifesteal, "Lifesteal", " خونآشام ", "ability_lifesteal", AbilityStep::LifeSteal},
    {ItemAbility::Double_Chance, "Double_Chance", " شانس ضربه دوم ", "crossed-swords",
     AbilityStep::DoubleAttack},
    {ItemAbility::Damage, "Damage", " صدمه ", "dagger", AbilityStep::DamageBonus, AbilityWeapon::Any},
    {ItemAbility::Melee_Damage, "Melee_Damage", " صدمه نزدیکزن ", "axe", AbilityStep::DamageBonus,
     AbilityWeapon::Melee},
    {ItemAbility::Range_Damage, "Range_Damage", " صدمه دورزن ", "bow-and-arrow", AbilityStep::DamageBonus,
     AbilityWeapon::Ranged},
    {ItemAbility::Skill_Cooldown, "Skill_Cooldown", " کاهش آمادهسازی قدرت ویژه ", "hourglass-not-done",
     AbilityStep::Skill},
    {ItemAbility::Skill_Damage, "Skill_Damage", " صدمه قدرت ویژه ", "high-voltage", AbilityStep::Skill},
    {ItemAbility::Health, "Health", " سلامتی ", "ability_health", AbilityStep::MaxHealth},
    {ItemAbility::Health_Regen, "Health_Regen", " بازیابی سلامتی ", "ability_regen", AbilityStep::Regen},
    {ItemAbility::Attack_Speed, "Attack_Speed", " سرعت حمله ", "ability_speed", AbilityStep::AttackSpeed},
};

inline constexpr int AbilityCount = int(std::size(kAbilityTable));

static_assert(
    [] {
        for (int i = 0; i < AbilityCount; ++i)
            if (int(kAbilityTable[i].ability) != i) return false;
        return true;
    }(),
    "kAbilityTable lists the abilities in the order of ItemAbility");

/// The table's row for `ability`; a value that names no ability gets the row of None.
constexpr const AbilityInfo& AbilityOf(ItemAbility ability) {
    const int i = int(ability);
    return i >= 0 && i < AbilityCount ? kAbilityTable[i] : kAbilityTable[0];
}

/// Whether a DamageBonus row applies to a weapon of that kind.
constexpr bool BonusApplies(const AbilityInfo& row, bool melee) {
    return row.step == AbilityStep::DamageBonus &&
           (row.weapon == AbilityWeapon::Any || (row.weapon == AbilityWeapon::Melee) == melee);
}
