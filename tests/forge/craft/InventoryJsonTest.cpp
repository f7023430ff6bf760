#include <gtest/gtest.h>

#include "ForgeFixture.h"
#include "forge/craft/InventoryJson.h"

namespace {

using namespace forge_test;

TEST_F(ForgeFixture, ItemsAreWrittenInTheSavedFormAndReadInAnyLetterCase) {
    Item gun = Starter(Type::Gun, "Starter_Gun", 10);  // level 10 of 20: values exact in floats
    gun.abilities = {{"Damage [2 --> 5]", ItemCategoryData::Ability::Damage, 3}};
    const std::string text = InventoryJson::Write({gun});
    EXPECT_EQ(text,
              "[{\"stage\":0,\"newItem\":false,\"isDamage\":true,\"isHp\":false,\"part\":0,"
              "\"item\":{\"first\":true,\"persianName\":\"چوبدستی\",\"name\":\"Starter_Gun\",\"hideFlags\":0},"
              "\"indexItem\":0,\"abilities\":[{\"name\":\"Damage [2 --> 5]\",\"ability\":6,\"value\":3.0}],\"lvl\":10,"
              "\"damage\":{\"Mantissa\":1.4,\"Exponent\":1},\"hp\":{\"Mantissa\":0.0,\"Exponent\":0},"
              "\"price\":{\"Mantissa\":7.0,\"Exponent\":0}}]");

    std::string error;
    const auto read = InventoryJson::Read(
        "[{\"STAGE\":1,\"Part\":2,\"indexitem\":1,\"LVL\":500,\"newItem\":true,\"extra\":[1,2],"
        "\"abilities\":[{\"Ability\":11,\"VALUE\":4,\"name\":\"h\"}]}]",
        *catalogue, true, error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 1u);
    const Item& shoes = read->front();
    EXPECT_EQ(shoes.stage, Stage::Stage_02);
    EXPECT_EQ(shoes.part, Type::Shoes);
    EXPECT_TRUE(shoes.newItem);
    EXPECT_TRUE(shoes.isHp);
    // A level past the category's cap is read as the cap, and the values follow it.
    const ItemCategoryData& category = *catalogue->Era(Stage::Stage_02)->shoes;
    EXPECT_EQ(shoes.lvl, category.maxLvl);
    EXPECT_EQ(shoes.hp, category.maxHP);
    EXPECT_EQ(shoes.item, category.parts[1]);
    ASSERT_EQ(shoes.abilities.size(), 1u);
    EXPECT_EQ(shoes.abilities[0].GetString(), " سلامتی 4%");

    // The waiting list may hold a slot many times; the equipped one may not.
    const std::string two = "[" + text.substr(1, text.size() - 2) + "," + text.substr(1, text.size() - 2) + "]";
    EXPECT_TRUE(InventoryJson::Read(two, *catalogue, false, error));
    EXPECT_FALSE(InventoryJson::Read(two, *catalogue, true, error));
    EXPECT_EQ(error, "item 1: a second item of slot Gun");
}

TEST_F(ForgeFixture, EveryWayAListCanBeDamagedIsNamed) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "not JSON"},
        {"{}", "not a JSON array"},
        {"[3]", "item 0: an element is not an object"},
        {"[{\"stage\":\"x\"}]", "item 0: a member has the wrong type"},
        {"[{\"stage\":10}]", "item 0: unknown era 10"},
        {"[{\"stage\":0,\"part\":8}]", "item 0: unknown slot 8"},
        {"[{\"stage\":0,\"part\":0,\"indexItem\":-1}]", "item 0: slot 0 of era 0 has no part -1"},
        {"[{\"stage\":0,\"part\":0,\"indexItem\":1,\"abilities\":[{\"ability\":14}]}]", "item 0: unknown ability 14"},
        {"[{\"stage\":0,\"part\":0,\"indexItem\":1,\"abilities\":{}}]", "item 0: \"abilities\" is not an array"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(InventoryJson::Read(c.text, *catalogue, false, error)) << c.text;
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.text;
    }
}

}  // namespace
