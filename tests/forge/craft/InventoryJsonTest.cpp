/*
 * Checks the text form of item lists in both directions: InventoryJson::Write turns items into
 * JSON, Read turns text back into items or names a fault, and WritesBack judges a written text
 * against the items it came from. Read takes the choices from the text, such as era, slot, part
 * and level, and derives damage, health and price from the catalogue. A flag passed to Read and
 * WritesBack decides whether a second item of the same slot is refused.
 */
#include <gtest/gtest.h>

#include "ForgeFixture.h"
#include "forge/craft/InventoryJson.h"

namespace {

using namespace forge_test;

TEST_F(ForgeFixture, ItemsAreWrittenInTheSavedFormAndReadInAnyLetterCase) {
    // Damage runs from 4 to 24 over 20 levels, so level 10 gives 4 + 20 * 10 / 20 = 14, written as
    // mantissa 1.4 and exponent 1.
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
    // Keys in mixed case must all be found, and the unknown member "extra" must be passed over.
    // Damage, health and price are left out because the reader does not need them.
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
    // The substr calls strip the outer brackets, so the array holds the same gun twice; only the
    // flag differs between these two reads.
    EXPECT_TRUE(InventoryJson::Read(two, *catalogue, false, error));
    EXPECT_FALSE(InventoryJson::Read(two, *catalogue, true, error));
    EXPECT_EQ(error, "item 1: a second item of slot Gun");
}

// Each text is sound up to the one fault it tests. Era 10 and slot 8 are the first values past the
// end, as there are ten eras and eight slots.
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
        // Only the start of the message is compared, so a longer text from the reader still
        // passes.
        EXPECT_EQ(error.substr(0, std::string(c.error).size()), c.error) << c.text;
    }
}

}  // namespace

namespace {

using namespace forge_test;

// Written directly, the text must be exactly what the JSON library would write, read back to
// the same items, and be judged as the reader judges it.
TEST_F(ForgeFixture, WrittenListsAreTheSerializersFormAndReadBackWhole) {
    forge->indexProb = 9;
    std::vector<Item> items;
    // GetItem may return nothing, so the loop counts items kept, not draws.
    while (items.size() < 300)
        if (auto item = forge->nowProb()->GetItem(scene->random())) items.push_back(std::move(*item));
    // Quotes, backslashes and control characters need escapes, and 0.1f has no exact binary form,
    // so this entry tests both escaping and number format.
    items[0].abilities.push_back({"quote \" slash \\ tab \t bell \x07", ItemCategoryData::Ability::Damage, 0.1f});
    // JSON has no literal for NaN, yet the text must still parse.
    items[1].damage = BigDouble::NaN();
    const std::string text = InventoryJson::Write(items);
    EXPECT_EQ(engine::Json::parse(text).dump(), text);

    std::string error;
    EXPECT_TRUE(InventoryJson::WritesBack(items, text, *catalogue, false, error)) << error;
    const auto read = InventoryJson::Read(text, *catalogue, false, error);
    ASSERT_TRUE(read) << error;
    // The NaN is gone from the read list, so it is replaced here before the two texts can match.
    items[1].damage = read->at(1).damage;  // a stored value never counts
    EXPECT_EQ(InventoryJson::Write(*read), InventoryJson::Write(items));

    // What would not read back is refused the same way.
    EXPECT_FALSE(InventoryJson::WritesBack(items, text, *catalogue, true, error));
    // 300 items over eight slots must repeat a slot, which the flag forbids.
    EXPECT_FALSE(InventoryJson::Read(text, *catalogue, true, error));
    items[2].abilities.push_back({"", static_cast<ItemCategoryData::Ability>(20), 1});
    EXPECT_FALSE(InventoryJson::WritesBack(items, InventoryJson::Write(items), *catalogue, false, error));
    EXPECT_FALSE(InventoryJson::Read(InventoryJson::Write(items), *catalogue, false, error));
    // A broken text fails even for an empty list, where there is no item to compare.
    EXPECT_FALSE(InventoryJson::WritesBack({}, "[", *catalogue, false, error));
}

}  // namespace
