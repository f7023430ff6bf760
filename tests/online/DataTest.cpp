/*
 * Follows the saved key-value list through first start, edits, saving, reopening and loading a
 * whole game record. Pairs are held in Params as text, in the order they were added. Save packs
 * them into an outer record under StoreKey, and LoadLocal and LoadGameData unpack such a record
 * into the list again. Boot works on the fixture's current store, so a record must be in that
 * store before Boot or LoadLocal can see it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SaveFixture.h"
#include "core/ISaveBlob.h"
#include "online/StringCompressor.h"
#include "platform/json/JsonParse.h"
#include "support/LogCapture.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs PairsOf(const Data& data) {
    Pairs out;
    for (const auto& p : data.Params) out.emplace_back(p.key, p.value);
    return out;
}

// The pair list inside a stored outer record.
std::string StoredPairList(const std::string& outer) {
    auto parsed = engine::ParseJson(outer);
    EXPECT_TRUE(parsed);
    // A list that does not decompress gives "<damaged>", which equals no expected list, so the
    // caller's comparison fails and shows why.
    return StringCompressor::DecompressString((*parsed.value)["saveData"].get<std::string>()).value_or("<damaged>");
}

class DataTest : public SaveFixture {};

}  // namespace

TEST_F(DataTest, FirstRunStartsEmptyReachesTheGameSceneAndSavesAnEmptyList) {
    LogCapture log;
    Data& data = Boot();
    EXPECT_TRUE(InGameScene());
    EXPECT_EQ(Data::instance(), &data);  // it survived the switch
    EXPECT_EQ(Korvel::ISaveBlob::Current(), &data);
    EXPECT_TRUE(data.Params.empty());
    EXPECT_EQ(data.GetString("Tutorial", "none"), "none");
    EXPECT_EQ(data.GetInt("CountAd", 7), 7);
    EXPECT_EQ(data.GetFloat("Language_Value", 1.5f), 1.5f);
    EXPECT_TRUE(data.Params.empty());  // misses write nothing
    EXPECT_FALSE(store->HasKey(Data::StoreKey));

    data.Save();
    EXPECT_TRUE(log.Has("---> Save Data"));
    const std::string stored = store->GetString(Data::StoreKey);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The compressed remainder is checked by unpacking it.
    EXPECT_EQ(stored.rfind(R"({"score":0,"gem":0,"saveData":")", 0), 0u) << stored;
    EXPECT_EQ(StoredPairList(stored), "[]");
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(DataTest, SettersReplaceInPlaceAndAppendNewKeys) {
    Data& data = Boot();
    data.SetString("a", "1");
    data.SetInt("b", 2);
    data.SetFloat("c", 0.1f);
    data.SetInt("a", -5);
    data.SetString("d", "new");
    // The second write to "a" keeps its first place and turns "1" into "-5". Numbers are kept as
    // text, and 0.1f is written in the short form that reads back as the same float.
    EXPECT_EQ(PairsOf(data), (Pairs{{"a", "-5"}, {"b", "2"}, {"c", "0.1"}, {"d", "new"}}));
    // Find returns the position and also leaves it in `index`, including the -1 of a miss.
    EXPECT_EQ(data.Find("c"), 2);
    EXPECT_EQ(data.index, 2);
    EXPECT_EQ(data.Find("C"), -1);  // ordinal: case matters
    EXPECT_EQ(data.index, -1);
    EXPECT_EQ(data.GetInt("a", 0), -5);
    EXPECT_EQ(data.GetFloat("c", 0), 0.1f);
    // These are the smallest normal and the largest finite float; their text must hold enough
    // digits to give back exactly the same value.
    data.SetFloat("tiny", 1.17549435e-38f);
    data.SetFloat("big", 3.4028235e38f);
    EXPECT_EQ(data.GetFloat("tiny", 0), 1.17549435e-38f);
    EXPECT_EQ(data.GetFloat("big", 0), 3.4028235e38f);
}

TEST_F(DataTest, ANumericReadOfAnotherTextGivesTheDefaultWithAnError) {
    Data& data = Boot();
    data.SetString("name", "hammer");
    data.SetFloat("rate", 2.5f);
    LogCapture log;
    EXPECT_EQ(data.GetInt("name", 3), 3);
    EXPECT_EQ(data.GetInt("rate", 4), 4);  // "2.5" is no whole number
    EXPECT_EQ(data.GetFloat("name", 1.f), 1.f);
    // One error for each of the three failed reads, and the stored text stays as it was.
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_EQ(data.GetString("name", ""), "hammer");
}

TEST_F(DataTest, BlobSurvivesAReopenedStoreWithPersianAndSpecialText) {
    const Pairs pairs = {
        {"Tutorial", "3"},
        {"name", "چکش آهنگری"},
        {"quote\"back\\slash", "line\nbreak\ttab"},
        {"DailyMissions", R"([{"id":1,"done":true}])"},
        {"empty", ""},
    };
    {
        Data& data = Boot();
        for (const auto& [k, v] : pairs) data.SetString(k, v);
        data.Save();
        ASSERT_TRUE(store->Flush());
    }
    // The second Boot must rebuild the list from the flushed store alone, with order, escapes and
    // the empty value intact.
    OpenStore();
    Data& again = Boot();
    EXPECT_EQ(PairsOf(again), pairs);
    EXPECT_TRUE(InGameScene());
}

TEST_F(DataTest, EmptyPairTextKeepsTheListAndBracesClearIt) {
    Data& data = Boot();
    data.SetString("kept", "1");
    const auto blobOf = [](const std::string& pairText) {
        return Data::DataServerJson({0, 0, StringCompressor::CompressString(pairText)});
    };
    // An empty pair text means nothing to load, so the pair in memory stays. "{}" is taken as an
    // empty list and removes it, although an object with members counts as damage.
    store->SetString(Data::StoreKey, blobOf(""));
    data.LoadLocal(false);
    EXPECT_EQ(PairsOf(data), (Pairs{{"kept", "1"}}));
    store->SetString(Data::StoreKey, blobOf("{}"));
    data.LoadLocal(false);
    EXPECT_TRUE(data.Params.empty());
    // Here saveData itself is empty, with no compressed text inside, and that must not be logged
    // as an error either.
    store->SetString(Data::StoreKey, R"({"SCORE":3,"Gem":9,"saveData":"","extra":[1]})");  // case and extras
    LogCapture log;
    data.LoadLocal(false);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(DataTest, LoadGameDataRestoresPairsSetsGemAndLoadsTheGame) {
    Data& data = Boot();
    data.SetString("old", "x");
    const std::string pairs = R"([{"key":"Tutorial","value":"2"}])";
    // The loaded list replaces the old one, so "old" disappears. The gem count is then appended as
    // a mantissa and an exponent: 1500 = 1.5 x 10^3 gives "1.5" and "3".
    data.LoadGameData(Data::DataServerJson({0, 1500, StringCompressor::CompressString(pairs)}));
    EXPECT_EQ(PairsOf(data), (Pairs{{"Tutorial", "2"}, {"currencyMantissa_Gem", "1.5"}, {"currencyExponen_Gem", "3"}}));
    // The load's scene switch is complete after this step. The count is 2 because Boot had already
    // brought up the game scene once.
    scene->Step(engine::Time::FixedDeltaTime);
    EXPECT_EQ(gameSceneBuilds, 2);
    EXPECT_TRUE(InGameScene());

    LogCapture log;
    // Text that does not parse leaves the three pairs alone and logs one error.
    data.LoadGameData("not json");
    EXPECT_EQ(data.Params.size(), 3u);
    EXPECT_EQ(log.errors.size(), 1u);
}
