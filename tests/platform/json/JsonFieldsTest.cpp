/*
 * Checks how JSON values are moved into C++ fields. FindMember locates a member by name, ReadValue
 * converts one value if it fits the target type, and ReadField joins the two for records such as
 * Game. The rule running through the tests is that a refused or missing value leaves the target as
 * it was, so defaults set beforehand survive.
 */
#include "platform/json/JsonFields.h"

#include <gtest/gtest.h>

#include "platform/json/JsonParse.h"

using namespace engine;

namespace {

Json Parse(const char* text) {
    // The result is dereferenced unchecked, so callers must pass valid JSON.
    return *ParseJson(text).value;
}

enum class Kind : int { Coin = 0, Gem = 1, Egg = 10 };
// The one-byte underlying type gives the range test below a narrow limit of 0 to 255.
enum class Small : std::uint8_t { A = 0 };

TEST(JsonFields, FindMemberIgnoresCaseButPrefersAnExactMatch) {
    // "name" and "NAME" differ only in case, so a lookup has to try the exact spelling before the
    // folded one.
    const Json reply = Parse(R"({"Success":true,"message":"ok","DATA":[1],"name":"a","NAME":"b","نام":"x"})");
    EXPECT_EQ(*FindMember(reply, "success"), true);
    EXPECT_EQ(*FindMember(reply, "Message"), "ok");
    EXPECT_EQ(*FindMember(reply, "Data"), Parse("[1]"));
    EXPECT_EQ(*FindMember(reply, "NAME"), "b");
    EXPECT_EQ(*FindMember(reply, "name"), "a");
    EXPECT_EQ(*FindMember(reply, "Name"), "a");  // no exact match: the first folded one
    EXPECT_EQ(*FindMember(reply, "نام"), "x");
    EXPECT_EQ(FindMember(reply, "missing"), nullptr);
    // One letter short of "Success": a prefix is not a match.
    EXPECT_EQ(FindMember(reply, "Succes"), nullptr);
    // Arrays and plain strings have no members, so the lookup gives null instead of failing.
    EXPECT_EQ(FindMember(Parse("[1,2]"), "0"), nullptr);
    EXPECT_EQ(FindMember(Parse("\"text\""), "text"), nullptr);
}

// One row: the JSON value, then whether each typed read takes it.
struct Row {
    const char* json;
    bool asInt, asInt64, asFloat, asBool, asString;
};

TEST(JsonFields, TypedReadsTakeOnlyFittingValues) {
    // The rows sit on the type limits: 2147483648 is one above the int range, and
    // 18446744073709551615 is beyond int64 but fits a float with rounding. 3.0 counts as an
    // integer because it has no fraction, 3.5 does not. 1e300 is too large for a float, and no
    // number is taken from a quoted "5".
    const Row rows[] = {
        {"5", true, true, true, false, false},
        {"-2147483648", true, true, true, false, false},
        {"2147483648", false, true, true, false, false},
        {"9223372036854775807", false, true, true, false, false},
        {"18446744073709551615", false, false, true, false, false},
        {"3.0", true, true, true, false, false},
        {"3.5", false, false, true, false, false},
        {"1e300", false, false, false, false, false},
        {"true", false, false, false, true, false},
        {"\"5\"", false, false, false, false, true},
        {"null", false, false, false, false, false},
        {"[5]", false, false, false, false, false},
        {"{}", false, false, false, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.json);
        const Json value = Parse(row.json);
        // No row holds -7 or "keep", so finding them afterwards proves that nothing was written.
        int i = -7;
        std::int64_t l = -7;
        float f = -7;
        bool b = false;
        std::string s = "keep";
        EXPECT_EQ(ReadValue(value, i), row.asInt);
        EXPECT_EQ(ReadValue(value, l), row.asInt64);
        EXPECT_EQ(ReadValue(value, f), row.asFloat);
        EXPECT_EQ(ReadValue(value, b), row.asBool);
        EXPECT_EQ(ReadValue(value, s), row.asString);
        // A refused read leaves the field alone.
        EXPECT_TRUE(row.asInt || i == -7);
        EXPECT_TRUE(row.asInt64 || l == -7);
        EXPECT_TRUE(row.asFloat || f == -7);
        EXPECT_TRUE(row.asBool || !b);
        EXPECT_TRUE(row.asString || s == "keep");
    }
    double d = 0;
    EXPECT_TRUE(ReadValue(Parse("1e300"), d));
    EXPECT_EQ(d, 1e300);
    std::int64_t big = 0;
    EXPECT_TRUE(ReadValue(Parse("1099511627776"), big));
    // 1099511627776 is 2 to the power of 40, far past 32 bits, so a read that went through int
    // would lose it.
    EXPECT_EQ(big, std::int64_t{1} << 40);
}

TEST(JsonFields, EnumsAreIntegersWithinTheirRange) {
    Kind kind = Kind::Coin;
    EXPECT_TRUE(ReadValue(Parse("10"), kind));
    EXPECT_EQ(kind, Kind::Egg);
    EXPECT_FALSE(ReadValue(Parse("\"Gem\""), kind));
    EXPECT_EQ(kind, Kind::Egg);
    Small small = Small::A;
    // 256 and -1 lie just outside one unsigned byte; a plain cast would wrap them to 0 and 255.
    EXPECT_FALSE(ReadValue(Parse("256"), small));
    EXPECT_FALSE(ReadValue(Parse("-1"), small));
    // The range is that of the underlying type, not of the named values: -3 fits int and is taken
    // although Kind has no such name. Code that switches on a read enum must expect this.
    EXPECT_TRUE(ReadValue(Parse("-3"), kind));
    EXPECT_EQ(static_cast<int>(kind), -3);
}

TEST(JsonFields, ArraysAndMapsAreTakenWholeOrNotAtAll) {
    std::vector<int> numbers{9};
    EXPECT_TRUE(ReadValue(Parse("[0,1,2,3]"), numbers));
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3}));
    // The first element is valid and the second is not. The old list must remain, so elements
    // cannot be written into the target as they are read.
    EXPECT_FALSE(ReadValue(Parse("[0,\"1\",2]"), numbers));
    EXPECT_EQ(numbers, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(ReadValue(Parse("[]"), numbers));
    EXPECT_TRUE(numbers.empty());

    std::vector<std::vector<std::string>> nested;
    EXPECT_TRUE(ReadValue(Parse(R"([["a"],[],["b","c"]])"), nested));
    EXPECT_EQ(nested.size(), 3u);
    EXPECT_EQ(nested[2][1], "c");

    std::map<std::string, std::string> config{{"old", "1"}};
    EXPECT_FALSE(ReadValue(Parse(R"({"MergeOpen":"1","Bad":2})"), config));
    EXPECT_EQ(config.count("old"), 1u);
    EXPECT_TRUE(ReadValue(Parse(R"({"MergeOpen":"1"})"), config));
    // A successful read replaces the map instead of merging into it, so the key "old" is gone.
    EXPECT_EQ(config, (std::map<std::string, std::string>{{"MergeOpen", "1"}}));
}

// A reply record as the game declares it: fields with defaults, read by member name.
struct Game {
    int ID = -1;
    std::string GameName = "none";
    std::string Package;
    bool Installed = false;
    std::vector<int> Scores{1};
    Kind Currency = Kind::Gem;
};

Game ReadGame(const Json& json) {
    Game game;
    // The results of these reads are ignored on purpose: a failed one keeps the default from Game,
    // so one bad member does not spoil the record.
    ReadField(json, "ID", game.ID);
    ReadField(json, "GameName", game.GameName);
    ReadField(json, "Package", game.Package);
    ReadField(json, "Installed", game.Installed);
    ReadField(json, "Scores", game.Scores);
    ReadField(json, "Currency", game.Currency);
    return game;
}

TEST(JsonFields, RecordsReadMatchingMembersAndKeepDefaultsForTheRest) {
    // "id" and "CURRENCY" match in another case, the unknown member is skipped, and "yes" is not
    // accepted as a bool.
    const Game game = ReadGame(Parse(R"({"id":7,"gamename":"جنگجو","UnknownMember":{"deep":[1,2]},
                                         "Installed":"yes","Scores":[3,4],"CURRENCY":10})"));
    EXPECT_EQ(game.ID, 7);
    EXPECT_EQ(game.GameName, "جنگجو");
    EXPECT_EQ(game.Package, "");   // missing
    EXPECT_FALSE(game.Installed);  // wrong type
    EXPECT_EQ(game.Scores, (std::vector<int>{3, 4}));
    EXPECT_EQ(game.Currency, Kind::Egg);

    const Game fromArray = ReadGame(Parse("[1,2,3]"));  // not an object: every default
    EXPECT_EQ(fromArray.ID, -1);
    EXPECT_EQ(fromArray.GameName, "none");
}

}  // namespace
