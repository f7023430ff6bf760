#include "companions/PetData.h"

#include "companions/SummonTable.h"
#include "platform/core/Random.h"
#include "platform/store/PlainStore.h"

std::string PetData::GetIndex(engine::PlainStore* store) {
    const int index = store ? store->GetInt(CounterKey, 0) : 0;
    if (store) store->SetInt(CounterKey, index + 1);
    return std::to_string(index);
}

float PetData::GetScale(int lvl) const {
    return SummonTable::WeightAt(probilites, lvl);
}

const PetController* PetData::GetRandom(engine::Random& random) const {
    if (_pets.empty()) return nullptr;
    return &_pets[size_t(random.Range(0, int(_pets.size())))];
}

PetData::Pet PetData::GetPet(engine::Random& random, engine::PlainStore* store) const {
    Pet pet;
    pet._pet = GetRandom(random);
    pet._name = GetIndex(store);
    pet._petString = pet._pet ? pet._pet->name : std::string();
    pet.type = type;
    const float u = random.Value();
    const float v = random.Value();
    pet._damage = BigDouble(double(u)) * (_damageMax - _damageMin) + _damageMin;
    pet._hp = BigDouble(double(v)) * (_hpMax - _hpMin) + _hpMin;
    std::vector<ItemCategoryData::AbilityClass> cashA = abilities;
    for (int32_t i = 0; i < abilityCount && !cashA.empty(); ++i) {
        const size_t pick = size_t(random.Range(0, int(cashA.size())));
        pet._abilities.push_back(cashA[pick].GetRandrom(random));
        cashA.erase(cashA.begin() + std::ptrdiff_t(pick));
    }
    return pet;
}
