/*
 * Checks the Persian text table fa.json and the reader that turns it into language data. Two tests
 * load the authored file and compare its order, materials and spelling with what the id tables and
 * Persian script ask for. The rejection test starts from the same authored text, plants one fault
 * per case and compares the complete error message. The last test covers input that fails before
 * the table's structure can be looked at. A load gives a testable result and writes the reason for
 * a failure into a string the caller passes in.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "LanguageTestSupport.h"
#include "presentation/LanguageData.h"
#include "presentation/LanguageIds.h"

namespace Language = Korvel::SpecialData::Language;
using Json = nlohmann::ordered_json;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string rather than an error, so the caller has to check for that before editing the text.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decodes UTF-8 that the JSON reader has already validated.
std::u32string CodePoints(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char lead = s[i];
        // The lead byte tells the length, and 0x7F >> length keeps its payload bits: 0x1F for two
        // bytes, 0x0F for three, 0x07 for four. The zero-width non-joiner E2 80 8C has length 3,
        // starts as 2, becomes 0x80 after the second byte and 0x200C after the third. Validated
        // input is what keeps s[i + k] inside the string.
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        // The mask also drops the sign bits a plain char may bring along when it is widened to
        // int.
        for (int k = 1; k < length; ++k) cp = cp << 6 | (s[i + k] & 0x3F);
        out.push_back(cp);
        i += length;
    }
    return out;
}

}  // namespace

TEST(LanguageData, PersianTableHoldsEveryIdInIdOrder) {
    std::string error;
    const auto fa = LoadLanguageData(TextsFolder() / "fa.json", error);
    ASSERT_TRUE(fa) << error;
    // An assertion, because the loop below indexes categories by c and would read past the end of
    // a short table.
    ASSERT_EQ(fa->categories.size(), static_cast<size_t>(Language::CategoryCount));
    for (int c = 0; c < Language::CategoryCount; ++c) {
        const auto entries = Language::Entries(static_cast<Language::Category>(c));
        const auto& words = fa->categories[c].words;
        EXPECT_EQ(fa->categories[c].name, Language::CategoryName(static_cast<Language::Category>(c)));
        ASSERT_EQ(words.size(), entries.size());
        // Comparing place by place catches two swapped rows, which a comparison of sizes or of
        // name sets would miss.
        for (size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i].name, entries[i].name);
    }
    ASSERT_EQ(fa->materials.size(), 3u);
    EXPECT_EQ(fa->materials[1].name, "OutLineBlack_Shadow");
    EXPECT_EQ(fa->materials[1].material.look, FontMaterial::Look::BlackOutlineShadow);
    EXPECT_EQ(fa->materials[2].material.look, FontMaterial::Look::PlainBlack);
}

// Persian letters, not their Arabic look-alikes, and zero-width non-joiners only where they
// can do something: after a letter that would otherwise join the next one.
TEST(LanguageData, PersianTableUsesPersianOrthography) {
    std::string error;
    const auto fa = LoadLanguageData(TextsFolder() / "fa.json", error);
    ASSERT_TRUE(fa) << error;
    // Letters that do not connect to the one after them. A non-joiner behind one of these changes
    // nothing on screen, so the check below wants the letter before it to be absent from this set.
    const std::u32string nonJoiningLeft = U"اآأإدذرزژوؤة";
    int zwnj = 0;
    for (const auto& category : fa->categories)
        for (const auto& word : category.words) {
            const std::u32string text = CodePoints(word.value);
            const std::string where = category.name + "." + word.name;
            for (size_t i = 0; i < text.size(); ++i) {
                const char32_t c = text[i];
                EXPECT_NE(c, U'ي') << where << ": Arabic yeh";
                EXPECT_NE(c, U'ى') << where << ": Arabic alef maksura";
                EXPECT_NE(c, U'ك') << where << ": Arabic kaf";
                EXPECT_FALSE(c >= 0x660 && c <= 0x669) << where << ": Arabic-Indic digit";
                EXPECT_NE(c, U'_') << where << ": shown as a space";
                // The checks above apply to each character, those below only to the zero-width
                // non-joiner U+200C.
                if (c != 0x200C) continue;
                ++zwnj;
                // Has to end the test on failure, since the next lines read text[i - 1] and text[i
                // + 1]; at i = 0 the unsigned index would wrap around.
                ASSERT_TRUE(i > 0 && i + 1 < text.size()) << where << ": non-joiner at an edge";
                EXPECT_NE(text[i - 1], U' ') << where;
                EXPECT_NE(text[i + 1], U' ') << where;
                EXPECT_EQ(nonJoiningLeft.find(text[i - 1]), std::u32string::npos)
                    << where << ": useless non-joiner";
            }
        }
    // The non-joiner rules hold trivially for a table that has none, so this count makes losing
    // them all a failure.
    EXPECT_GT(zwnj, 0);  // plurals and compounds such as "کارت‌ها" need them
}

// Each fault of a language file names the file, the place in it and the reason.
TEST(LanguageData, RejectsFaultyTablesWithPlaceAndReason) {
    const std::string original = ReadFile(TextsFolder() / "fa.json");
    // An unread file would make Json::parse throw inside the first case; stopping here gives a
    // plainer failure.
    ASSERT_FALSE(original.empty());
    // make runs only when its case is tried, and error is the whole expected message, not a part
    // of it.
    struct Case {
        const char* name;
        std::function<std::string()> make;
        const char* error;
    };
    // Turns a change to the JSON tree into a maker of faulty text. Each call parses the original
    // anew, so faults do not pile up from case to case. change is copied because the returned
    // function outlives this call, while original is a local of the test and can be held by
    // reference.
    auto edit = [&](std::function<void(Json&)> change) {
        return [&original, change] {
            Json j = Json::parse(original);
            change(j);
            return j.dump();
        };
    };
    // The place is a path of member names from the root. A missing id is reported at its category
    // together with its number: Soldiers is category 2 and S1 its place 36, hence 2036. An unknown
    // id is reported at its own path. Play is valid in Default, so putting it under Age shows that
    // names are looked up within their category.
    const Case cases[] = {
        {"missing id", edit([](Json& j) { j["categories"]["Default"].erase("Play"); }),
         "t.json: /categories/Default: missing text id \"Play\" (0)"},
        {"missing soldier", edit([](Json& j) { j["categories"]["Soldiers"].erase("S1"); }),
         "t.json: /categories/Soldiers: missing text id \"S1\" (2036)"},
        {"unknown id", edit([](Json& j) { j["categories"]["Cards"]["Shovel"] = "بیل"; }),
         "t.json: /categories/Cards/Shovel: unknown text id"},
        {"id of another category", edit([](Json& j) { j["categories"]["Age"]["Play"] = "بازی"; }),
         "t.json: /categories/Age/Play: unknown text id"},
        {"duplicate id",
         [&] {
             // A parsed JSON object keeps one value per key, so a duplicate has to be planted in
             // the raw text. The anchor must match the authored spacing exactly; the extra Win
             // lands right behind the brace, ahead of the authored one.
             std::string text = original;
             const std::string anchor = "\"Default\": {";
             return text.insert(text.find(anchor) + anchor.size(), "\"Win\": \"برد\",");
         },
         "t.json: /categories/Default/Win: given twice"},
        {"not a text", edit([](Json& j) { j["categories"]["Cards"]["Castle"] = 5; }),
         "t.json: /categories/Cards/Castle: not a text"},
        {"empty text", edit([](Json& j) { j["categories"]["Info"]["T02_S03"] = ""; }),
         "t.json: /categories/Info/T02_S03: empty text"},
        {"missing category", edit([](Json& j) { j["categories"].erase("Info"); }),
         "t.json: /categories: missing member \"Info\""},
        {"unknown category", edit([](Json& j) { j["categories"]["Weapons"] = Json::object(); }),
         "t.json: /categories/Weapons: unknown category"},
        {"category not an object", edit([](Json& j) { j["categories"]["Age"] = Json::array(); }),
         "t.json: /categories/Age: not an object"},
        {"unknown material look", edit([](Json& j) { j["materials"]["Normal"] = "Glow"; }),
         "t.json: /materials/Normal: unknown value \"Glow\""},
        {"missing material slot", edit([](Json& j) { j["materials"].erase("Normal_black"); }),
         "t.json: /materials: missing member \"Normal_black\""},
        {"unknown material slot", edit([](Json& j) { j["materials"]["Neon"] = "Plain"; }),
         "t.json: /materials/Neon: unknown material slot"},
        {"unknown font weight", edit([](Json& j) { j["font"]["weight"] = "Thin"; }),
         "t.json: /font/weight: unknown value \"Thin\""},
        {"font member unknown", edit([](Json& j) { j["font"]["file"] = "../../etc/passwd"; }),
         "t.json: /font/file: unknown member"},
        {"unknown top member", edit([](Json& j) { j["colour"] = "red"; }), "t.json: /colour: unknown member"},
        {"not an object", [] { return std::string("[1, 2]"); }, "t.json: /: not an object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseLanguageData(c.make(), "t.json", error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(LanguageData, UnreadableFilesAreReportedNotThrown) {
    std::string error;
    // Two braces stay open. Only the start of the message is compared, which leaves the detail
    // after it free to change.
    EXPECT_FALSE(ParseLanguageData(R"({"font": {"weight": "Bold")", "t.json", error));
    EXPECT_EQ(error.rfind("t.json: /: not valid JSON: ", 0), 0u) << error;
    // 0xC3 announces a two-byte character, but 0x28 is no continuation byte.
    EXPECT_FALSE(ParseLanguageData("{\"font\": \"\xC3\x28\"}", "t.json", error));  // broken UTF-8
    EXPECT_EQ(error.rfind("t.json: /: not valid JSON: ", 0), 0u) << error;
    EXPECT_FALSE(LoadLanguageData(TextsFolder() / "xx.json", error));
    // The folder differs from machine to machine, so name and reason are searched for anywhere in
    // the message.
    EXPECT_NE(error.find("xx.json: cannot be read"), std::string::npos) << error;
}
