#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "companions/PetController.h"
#include "forge/catalogue/ItemCategoryData.h"
#include "platform/numeric/BigDouble.h"

namespace engine {
class Random;
}  // namespace engine

/// One row of the pets' summon table: its templates, its weight by summon level, the
/// ranges of health and damage and the pool its abilities are rolled from.
class PetData {
public:
    enum class Type : int32_t { Type_01 = 0, Type_02, Type_03, Type_04, Type_05, Type_06 };
    static constexpr int TypeCount = 6;
    /// Plain store: the next running number of a new pet.
    static constexpr const char* CounterKey = "CounterPet";

    /// One owned pet, an individual with its own rolled numbers.
    struct Pet {
        std::string _name;  ///< running number as decimal text
        const PetController* _pet = nullptr;
        std::string _petString;
        Type type = Type::Type_01;
        std::vector<ItemCategoryData::AbilityItem> _abilities;
        BigDouble _hp = BigDouble(0.0), _damage = BigDouble(0.0);
    };

    Type type = Type::Type_01;
    std::string _category = "قدرت ویژه";
    std::string _icon;
    std::vector<PetController> _pets;
    std::vector<float> probilites;
    std::vector<ItemCategoryData::AbilityClass> abilities;
    int32_t abilityCount = 1;
    BigDouble _hpMin = BigDouble(0.0), _hpMax = BigDouble(0.0);
    BigDouble _damageMin = BigDouble(0.0), _damageMax = BigDouble(0.0);

    /// A new pet: a template, the next running number (`counter`, then counted on),
    /// health and damage within the ranges, `abilityCount` distinct entries of the pool
    /// each rolled.
    Pet GetPet(engine::Random& random, int& counter) const;
    /// The running number as text; `counter` moves on to the next.
    static std::string GetIndex(int& counter);
    float GetScale(int lvl) const;
    float GetProbilites(int lvl) const { return GetScale(lvl); }
    const PetController* GetRandom(engine::Random& random) const;
    bool Upgrade() { return false; }
    std::string ExtraChanace() const { return {}; }
};
