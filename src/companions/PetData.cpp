/*
 * Rolls individual pets from a summon row: template, running number, health, damage and abilities
 * all come from the given `random` and `counter`.
 */
#include "companions/PetData.h"

#include "companions/SummonTable.h"
#include "platform/core/Random.h"

std::string PetData::GetIndex(int& counter) {
    return std::to_string(counter++);
}

float PetData::GetScale(int lvl) const {
    return SummonTable::WeightAt(probilites, lvl);
}

const PetController* PetData::GetRandom(engine::Random& random) const {
    if (_pets.empty()) return nullptr;
    return &_pets[size_t(random.Range(0, int(_pets.size())))];
}

PetData::Pet PetData::GetPet(engine::Random& random, int& counter) const {
    Pet pet;
    pet._pet = GetRandom(random);
    pet._name = GetIndex(counter);
    // The template's name is stored beside the pointer; a row without templates leaves a null
    // pointer and an empty name.
    pet._petString = pet._pet ? pet._pet->name : std::string();
    pet.type = type;
    const float u = random.Value();
    const float v = random.Value();
    // With a range of 10 to 30, a roll of 0.25 gives 0.25 * 20 + 10 = 15.
    pet._damage = BigDouble(double(u)) * (_damageMax - _damageMin) + _damageMin;
    pet._hp = BigDouble(double(v)) * (_hpMax - _hpMin) + _hpMin;
    // Picks are erased from a copy, so no entry repeats and the row's pool stays intact.
    std::vector<ItemCategoryData::AbilityClass> cashA = abilities;
    for (int32_t i = 0; i < abilityCount && !cashA.empty(); ++i) {
        const size_t pick = size_t(random.Range(0, int(cashA.size())));
        pet._abilities.push_back(cashA[pick].GetRandrom(random));
        cashA.erase(cashA.begin() + std::ptrdiff_t(pick));
    }
    return pet;
}
