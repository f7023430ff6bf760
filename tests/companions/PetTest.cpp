/*
 * Tests summoning pets, the limits of their rolled values and how the list is saved and read back.
 * Make adds pets to the manager's list, a save point writes the list and the name counter to the
 * stores, and Launch builds a new scene that loads from them on its first step. The stores outlive
 * the scene, which is what makes a restart testable here.
 */
#include <gtest/gtest.h>

#include <set>

#include "companions/CompanionsFixture.h"
#include "platform/json/JsonParse.h"

namespace companions_test {
namespace {

using Pets = CompanionsFixture;

TEST_F(Pets, TwoSummonsNumberTenPetsAndKeepThemAcrossARestart) {
    Steps(1);
    pets->Make();
    pets->Make();
    ASSERT_EQ(pets->_Pets.size(), 10u);
    for (size_t i = 0; i < 10; ++i) EXPECT_EQ(pets->_Pets[i]._name, std::to_string(i));
    SavePoint();
    EXPECT_EQ(plain->GetInt(PetData::CounterKey), 10);
    // Four summons per summon level: ten raise it twice.
    EXPECT_EQ(pets->SummonLevel(), 2);
    // Ten pets at four a level: two levels use up eight and two count towards the next.
    EXPECT_EQ(pets->SummonCount(), 2);
    // Launch drops the old scene and points pets at a new manager, so pointers or references to
    // the old pets must not be used past here.
    Launch();
    Steps(1);
    ASSERT_EQ(pets->_Pets.size(), 10u);
    EXPECT_EQ(pets->_Pets[9]._name, "9");
    EXPECT_NE(pets->_Pets[9]._pet, nullptr) << "its template found again by name";
    EXPECT_EQ(pets->SummonLevel(), 2);
}

TEST_F(Pets, RolledWithinTheRowAndEveryPoolEntryOnce) {
    Steps(1);
    pets->Make();
    for (const PetData::Pet& pet : pets->_Pets) {
        EXPECT_EQ(pet._hp, BigDouble(50.0)) << "hpMin = hpMax";
        EXPECT_GE(pet._damage, BigDouble(5.0));
        EXPECT_LE(pet._damage, BigDouble(9.0));
        std::set<ItemCategoryData::Ability> kinds;
        for (const auto& a : pet._abilities) kinds.insert(a.ability);
        // Three abilities are drawn from a pool of three. A repeat would collapse in the set and
        // leave fewer than 3.
        EXPECT_EQ(kinds.size(), 3u) << "all three entries of the pool, none twice";
    }
}

TEST_F(Pets, TheSavedListHasTheSerializersForm) {
    PetData::Pet pet;
    pet._name = "0";
    pet._petString = "Pet_Cat";
    pet._abilities = {{"Damage --> 3", ItemCategoryData::Ability::Damage, 3}};
    pet._hp = BigDouble(50.0);
    pet._damage = BigDouble(7.5);
    pets->_Pets = {pet};
    const engine::JsonParseResult parsed = engine::ParseJson(pets->ToJson());
    ASSERT_TRUE(parsed);
    const engine::Json& entry = (*parsed.value)[0];
    std::vector<std::string> keys;
    for (const auto& [key, value] : entry.items()) keys.push_back(key);
    // The order of the keys counts too, and it is not alphabetical, so the JSON type has to keep
    // them as they were inserted.
    EXPECT_EQ(keys, (std::vector<std::string>{"_name", "_petString", "type", "_abilities", "_hp", "_damage",
                                              "_lvl", "_open"}));
    EXPECT_EQ(entry["_abilities"][0].dump(), R"({"name":"Damage --> 3","ability":6,"value":3.0})");
    // Big numbers are saved as mantissa and power of ten: 50 = 5.0 * 10^1.
    EXPECT_EQ(entry["_hp"].dump(), R"({"Mantissa":5.0,"Exponent":1})");
    EXPECT_EQ(entry["_lvl"].dump(), "{}");
    const auto back = pets->FromJson(pets->ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0]._damage, BigDouble(7.5));
    // This is valid JSON but not an array; it must give no list at all instead of an empty one.
    EXPECT_FALSE(pets->FromJson("{\"not\":\"a list\"}"));
}

TEST_F(Pets, ADamagedListIsKeptAsideAndTheGameGoesOn) {
    // The text breaks off in the middle of an object. It is stored before Launch so that the new
    // manager meets it while loading, and the save point afterwards must not lose the copy.
    secure->SetString(PetManager::ListKey, "[{\"_name\":");
    Launch();
    Steps(1);
    SavePoint();
    EXPECT_TRUE(pets->_Pets.empty());
    EXPECT_EQ(secure->GetString(std::string(PetManager::ListKey) + "Damaged"), "[{\"_name\":");
}

TEST_F(Pets, NoPriceNoPets) {
    Currency(Kind::Egg, Balance(Kind::Egg)).Use("", "");
    Steps(1);
    pets->Make();
    SavePoint();
    EXPECT_TRUE(pets->_Pets.empty());
    EXPECT_EQ(plain->GetInt(PetData::CounterKey), 0);
}

}  // namespace
}  // namespace companions_test
