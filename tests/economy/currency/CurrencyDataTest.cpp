/*
 * Tests the reading of currency definitions and of prices from JSON. The shipped file is loaded
 * through a content reader, while the fault cases edit a valid document built in memory and
 * compare the path of the first error. Prices and currency names go through the ReadValue
 * overloads, which must leave their target untouched when they refuse.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "economy/currency/BigDoubleExtensions.h"
#include "economy/currency/CurrencyData.h"
#include "economy/currency/CurrencyNeeded.h"
#include "platform/json/JsonParse.h"
#include "support/StyleSprites.h"

namespace {

using namespace Korvel::system::Currency;
using engine::Json;

// FORGE_SOURCE_DIR must be set for the run: getenv gives null otherwise, and a path cannot be
// built from that.
std::filesystem::path SourceDir() { return std::getenv("FORGE_SOURCE_DIR"); }

// Only for text known to be valid JSON, as the result is dereferenced unchecked.
Json Parse(const std::string& text) { return *engine::ParseJson(text).value; }

// The eleven entries as the shipped file has them, for editing one member per case.
Json ValidCurrencies() {
    Json list = Json::array();
    // Entries follow the enum's order because the reader checks each name against its position;
    // the "wrong order" case relies on that.
    for (int kind = 0; kind < Korvel::SpecialData::CurrencyCount; ++kind) {
        const std::string name = Korvel::SpecialData::CurrencyEnumName(static_cast<Korvel::SpecialData::NameCurrency>(kind));
        list.push_back({{"name", name}, {"icon", name}, {"firstCount", 1}});
    }
    return Json{{"currencies", list}};
}

TEST(CurrencyData, ShippedContentLoadsAndItsIconsAreBaked) {
    engine::ContentReader reader(SourceDir() / "assets" / "data");
    const std::optional<CurrencyData> data = CurrencyData::Load(reader);
    ASSERT_TRUE(data) << reader.Report();
    ASSERT_EQ(data->currencies.size(), 11u);

    // An icon is only a name in the content, so a misspelt one would pass the load; this compares
    // each with the sprites that exist.
    const std::set<std::string> baked = StyleSpriteNames();
    for (const Currency& c : data->currencies)
        EXPECT_TRUE(baked.count(c.icon)) << c.name << " has icon " << c.icon << ", which is not baked";
    // A new player can start: coins to spend and hammers to forge with.
    EXPECT_GT(data->currencies[0].firstCount, BigDouble(0.0));
    EXPECT_GT(data->currencies[3].firstCount, BigDouble(0.0));
    // Coins, gems and hammers are paid and spent from the start, so the player sees them.
    for (int shown : {0, 1, 3}) EXPECT_TRUE(data->currencies[size_t(shown)].shown) << shown;
}

TEST(CurrencyData, EveryProblemIsReportedWithItsPlace) {
    struct Case {
        const char* what;
        std::function<void(Json&)> edit;
        const char* path;
    };
    const Case cases[] = {
        {"no list", [](Json& j) { j.erase("currencies"); }, "currencies"},
        {"too few", [](Json& j) { j["currencies"].erase(10); }, "currencies"},
        {"wrong order", [](Json& j) { std::swap(j["currencies"][0], j["currencies"][1]); }, "currencies[0].name"},
        {"missing icon", [](Json& j) { j["currencies"][2].erase("icon"); }, "currencies[2].icon"},
        {"empty icon", [](Json& j) { j["currencies"][2]["icon"] = ""; }, "currencies[2].icon"},
        {"missing first", [](Json& j) { j["currencies"][3].erase("firstCount"); }, "currencies[3].firstCount"},
        {"text amount", [](Json& j) { j["currencies"][3]["firstCount"] = "many"; }, "currencies[3].firstCount"},
        {"flag of wrong type", [](Json& j) { j["currencies"][4]["haveMax"] = 1; }, "currencies[4].haveMax"},
        {"negative start",
         [](Json& j) {
             // Negative amounts are allowed when the member is absent, so the case has to forbid
             // them before a start of -1 is wrong.
             j["currencies"][5]["allowNegative"] = false;
             j["currencies"][5]["firstCount"] = -1;
         },
         "currencies[5].firstCount"},
        {"zero cap",
         [](Json& j) {
             // An absent haveMax means no cap, so it is turned on for the cap of 0 to count.
             j["currencies"][6]["haveMax"] = true;
             j["currencies"][6]["max"] = 0;
         },
         "currencies[6].max"},
        {"start above cap",
         [](Json& j) {
             j["currencies"][7]["haveMax"] = true;
             // A cap of 5 x 10^0 = 5, written in the object form of an amount, against a start of
             // 6.
             j["currencies"][7]["max"] = {{"Mantissa", 5}, {"Exponent", 0}};
             j["currencies"][7]["firstCount"] = 6;
         },
         "currencies[7].firstCount"},
        {"not an object", [](Json& j) { j["currencies"][8] = 3; }, "currencies[8]"},
        {"shown of wrong type", [](Json& j) { j["currencies"][9]["shown"] = "no"; }, "currencies[9].shown"},
    };
    for (const Case& c : cases) {
        // A fresh document for each case, so that edits do not add up.
        Json json = ValidCurrencies();
        c.edit(json);
        // Read gets JSON that is already parsed; the reader serves here to collect the errors, and
        // its folder is never opened.
        engine::ContentReader reader("unused");
        EXPECT_FALSE(CurrencyData::Read(json, reader, "CurrencyData.json")) << c.what;
        ASSERT_FALSE(reader.ok()) << c.what;
        // Only the first error is compared, since one edit can upset several entries: swapping the
        // first two misplaces both, and index 0 is reported first.
        EXPECT_EQ(reader.errors()[0].path, c.path) << c.what << ": " << reader.Report();
    }
    // The unedited document must pass, which shows that each refusal above came from its edit.
    engine::ContentReader reader("unused");
    EXPECT_TRUE(CurrencyData::Read(ValidCurrencies(), reader, "CurrencyData.json")) << reader.Report();
}

TEST(CurrencyData, DefaultsApplyToAbsentMembers) {
    engine::ContentReader reader("unused");
    const std::optional<CurrencyData> data = CurrencyData::Read(ValidCurrencies(), reader, "CurrencyData.json");
    ASSERT_TRUE(data);
    const Currency& coin = data->currencies[0];
    EXPECT_TRUE(coin.allowNegative);
    EXPECT_FALSE(coin.haveMax);
    EXPECT_TRUE(coin.shown);
    EXPECT_EQ(coin.max, BigDouble(1000.0));
}

TEST(CurrencyNeededContent, PricesReadByKindNumberOrNameWithTheirLabel) {
    std::vector<CurrencyNeeded> prices;
    ASSERT_TRUE(engine::ReadValue(
        Parse(R"([{"type": 1, "count": 1500}, {"Type": "Potk", "Count": {"Mantissa": 2.5, "Exponent": 9}}])"),
        prices));
    ASSERT_EQ(prices.size(), 2u);
    // The label is built while reading: 1500 becomes 1.5K and kind 1 becomes Gem. The second price
    // shows that capitalised member names, a kind given by name and a mantissa with exponent are
    // read too: 2.5 x 10^9 is 2.5B.
    EXPECT_EQ(prices[0].name, "1.5K --> Gem");
    EXPECT_EQ(prices[1].type, 3);
    EXPECT_EQ(prices[1].count, BigDouble(2.5, 9));
    EXPECT_EQ(prices[1].name, "2.5B --> Potk");

    // Kinds run from 0 to 10, so 11 and -1 lie just outside. The others have an unknown name, a
    // missing member, a count given as text, or no object at all.
    const char* refused[] = {R"({"type": 11, "count": 1})", R"({"type": "Silver", "count": 1})",
                             R"({"type": -1, "count": 1})", R"({"count": 1})", R"({"type": 0})",
                             R"({"type": 0, "count": "1"})", R"(5)"};
    for (const char* text : refused) {
        // Starts from values none of the texts contain, so a partial write would show: {"type": 0}
        // has a valid kind but no count, and the type must still be 10 (Egg) afterwards.
        CurrencyNeeded kept(Korvel::SpecialData::NameCurrency::Egg, 7.0);
        EXPECT_FALSE(ReadValue(Parse(text), kept)) << text;
        EXPECT_EQ(kept.type, 10) << text;
        EXPECT_EQ(kept.count, BigDouble(7.0)) << text;
    }
    // A currency name is read from the kind alone, with no count needed.
    CurrencyName name;
    EXPECT_TRUE(ReadValue(Parse(R"({"type": "Key_03"})"), name));
    EXPECT_EQ(name.type, 7);
}

}  // namespace
