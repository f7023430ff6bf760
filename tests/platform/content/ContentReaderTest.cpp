/*
 * Checks how content files are read into plain fields and how faults in them are gathered. A
 * ContentReader collects errors from files and from nodes, each with file, path and reason, and
 * goes on after a fault, so one pass lists them together. ReadAll stands in for a real content
 * reader: it walks the nodes, defines names in a first pass and resolves references in a second.
 * The tests feed it a valid document, then the same document with one or more members broken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/content/ContentReader.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::ContentNode;
using engine::Json;
using engine::Need;

enum class Kind { Archer, Knight };
std::string_view KindName(Kind k) { return k == Kind::Archer ? "Archer" : "Knight"; }
// The table is a count and a function that names each value, so the count has to match the enum.
constexpr engine::EnumNames<Kind> Kinds{2, KindName};

TEST(ContentReaderTest, FilesThatCannotBeReadAreEachReported) {
    TempFolder dir;
    std::ofstream(dir / "Good.json") << R"({"count": 3})";
    std::ofstream(dir / "Broken.json") << "{";
    fs::create_directories(dir / "stages");
    std::ofstream(dir / "stages" / "One.json") << "[]";
    engine::ContentReader reader(dir.Path());

    EXPECT_TRUE(reader.Load("Good"));
    std::optional<engine::ContentFile> nested = reader.Open("stages/One");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->name(), "stages/One.json");
    // Checked before the bad files are opened, because errors stay in the reader from then on.
    EXPECT_TRUE(reader.ok());
    EXPECT_FALSE(reader.Open("Broken"));
    EXPECT_FALSE(reader.Load("Missing"));
    ASSERT_EQ(reader.errors().size(), 2u);
    EXPECT_EQ(reader.errors()[0].file, "Broken.json");
    // The path is empty when the fault concerns the file as a whole and not a member in it.
    EXPECT_EQ(reader.errors()[0].path, "");
    EXPECT_NE(reader.Report().find("Missing.json: "), std::string::npos);
}

// One entry of a section with every kind of member, which each case breaks in one place.
Json Valid() {
    // "Kind" is in upper case on purpose, to show that the letter case of a member is ignored. The
    // hp value stands for 2 x 10^3. The second entry's empty "levels" is valid too.
    return Json::parse(R"({"stages": [{"name": "A", "levels": [{"waves": [{"count": 3}]}]},
                                      {"name": "B", "Kind": "Knight", "count": 2, "tier": 9, "power": 1.5,
                                       "hp": {"Mantissa": 2, "Exponent": 3}, "body": "#FFEEDDCC",
                                       "next": "A", "levels": []}]})");
}

// The defaults matter: a member that is absent or refused leaves its field as it is here, and the
// tests look for these values.
struct Read {
    std::string name, text, next;
    Kind kind = Kind::Archer;
    int count = 1;
    int tier = 1;
    float power = 1;
    BigDouble hp{1.0};
    engine::Color body = engine::Color::White();
    std::optional<size_t> nextIndex;
};

// The checks a stage reader would run: names first, then the references to them.
std::vector<Read> ReadAll(engine::ContentReader& reader, const Json& json) {
    const ContentNode root(reader, "Stages.json", json);
    engine::ContentNames names("Stages.json");
    std::vector<Read> out;
    // The nodes are kept for the second pass, when the names of later entries are known as well.
    // They refer to content by place, so json has to stay alive until then.
    std::vector<ContentNode> entries;
    root.Each("stages", [&](const ContentNode& entry, size_t i) {
        entries.push_back(entry);
        Read r;
        // Stores the name under index i, the number that Reference later returns, and refuses one
        // that is empty or already taken.
        entry.Define("name", names, i, r.name);
        entry.Text("text", r.text, Need::Optional);
        entry.Enum("kind", Kinds, r.kind, Need::Optional);
        entry.Number("count", r.count, engine::AtLeast(1), Need::Optional);
        // The flag makes the lower bound exclusive: above 0 and at most 2.
        entry.Number("power", r.power, engine::Bounds{0, true, 2}, Need::Optional);
        entry.Number("tier", r.tier, engine::Between(1, 9), Need::Optional);
        entry.Number("hp", r.hp, engine::Above(0), Need::Optional);
        entry.Colour("body", r.body, Need::Optional);
        // The last argument allows an empty list. "stages" and "waves" go without it and are
        // refused when empty.
        entry.Each("levels", [&](const ContentNode& level, size_t) {
            // Wave counts are written to the same field as the entry's own count, so the last one
            // read wins.
            level.Each("waves", [&](const ContentNode& wave, size_t) { wave.Number("count", r.count, engine::AtLeast(0)); });
        }, Need::Required, true);
        out.push_back(r);
    });
    // Both lists got one item per entry, so index i means the same entry in each.
    for (size_t i = 0; i < entries.size(); ++i) out[i].nextIndex = entries[i].Reference("next", names, Need::Optional);
    return out;
}

TEST(ContentReaderTest, SoundContentIsReadWithNamesEnumsAmountsColoursAndReferences) {
    // The folder is never read here, since the JSON is handed over directly.
    engine::ContentReader reader("unused");
    const std::vector<Read> read = ReadAll(reader, Valid());
    ASSERT_TRUE(reader.ok()) << reader.Report();
    ASSERT_EQ(read.size(), 2u);
    // The first entry has no count of its own; the 3 comes from its wave.
    EXPECT_EQ(read[0].count, 3);
    EXPECT_EQ(read[0].body, engine::Color::White());  // an absent optional member keeps its default
    EXPECT_FALSE(read[0].nextIndex);
    EXPECT_EQ(read[1].kind, Kind::Knight);  // letter case of the member ignored
    EXPECT_EQ(read[1].count, 2);
    EXPECT_EQ(read[1].tier, 9);
    EXPECT_FLOAT_EQ(read[1].power, 1.5f);
    EXPECT_EQ(read[1].hp, BigDouble(2000.0));
    // The last two digits are the alpha: 0xCC is 204, and 204 / 255 is 0.8.
    EXPECT_NEAR(read[1].body.a, 0xCC / 255.f, 1e-6);
    // The index of "A", the entry named by "next".
    EXPECT_EQ(read[1].nextIndex, 0u);
}

TEST(ContentReaderTest, EveryBrokenRuleIsReportedWithItsPlaceAndReason) {
    struct Case {
        const char* pointer;  // JSON pointer of the edit into the valid content
        Json value;           // null: remove the member
        const char* path;     // the expected place
        const char* reason;
    };
    // Each edit is chosen to cause one error and no others: nothing refers to "B", for instance,
    // so spoiling that name breaks no reference. The expected path uses the spelling the reading
    // code asks for, which is why an edit at "Kind" is reported at "kind".
    const Case cases[] = {
        {"/stages", nullptr, "stages", "is missing"},
        {"/stages", 3, "stages", "is not an array"},
        {"/stages", Json::array(), "stages", "is empty"},
        {"/stages/1", "B", "stages[1]", "is not an object"},
        {"/stages/1/name", nullptr, "stages[1].name", "is missing"},
        {"/stages/1/name", "", "stages[1].name", "is empty"},
        {"/stages/1/name", "A", "stages[1].name", "\"A\" is used twice"},
        {"/stages/1/name", 4, "stages[1].name", "has the wrong type"},
        {"/stages/1/text", "", "stages[1].text", "is empty"},
        {"/stages/1/Kind", "Wizard", "stages[1].kind", "is not a known kind"},
        {"/stages/1/Kind", 2, "stages[1].kind", "is not a known kind"},
        {"/stages/1/count", 0, "stages[1].count", "must be at least 1"},
        {"/stages/1/tier", 10, "stages[1].tier", "must be from 1 to 9"},
        {"/stages/1/count", 2.5, "stages[1].count", "has the wrong type"},
        {"/stages/1/power", 3, "stages[1].power", "must be above zero and at most 2"},
        {"/stages/1/power", 0, "stages[1].power", "must be above zero and at most 2"},
        {"/stages/1/hp", 0, "stages[1].hp", "must be above zero"},
        {"/stages/1/hp", "lots", "stages[1].hp", "is not a finite amount"},
        {"/stages/1/body", "white", "stages[1].body", "is not a #RRGGBB or #RRGGBBAA colour"},
        {"/stages/1/next", "C", "stages[1].next", "names \"C\", which is not in Stages.json"},
        {"/stages/1/levels", nullptr, "stages[1].levels", "is missing"},
        {"/stages/0/levels/0/waves/0/count", -1, "stages[0].levels[0].waves[0].count", "is below zero"},
        {"/stages/0/levels/0/waves", Json::array(), "stages[0].levels[0].waves", "is empty"},
    };
    for (const Case& c : cases) {
        Json json = Valid();
        const Json::json_pointer pointer(c.pointer);
        // A member is erased through its parent, because a null left in its place would be a
        // value, not an absence. Assigning through the pointer also creates members the valid
        // content lacks, such as "text".
        if (c.value.is_null()) json[pointer.parent_pointer()].erase(pointer.back());
        else json[pointer] = c.value;
        // A new reader for each case, since errors add up in a reader.
        engine::ContentReader reader("unused");
        ReadAll(reader, json);
        // Exactly one, so a rule that reports twice or sets off another fails here too.
        ASSERT_EQ(reader.errors().size(), 1u) << c.pointer << ":\n" << reader.Report();
        EXPECT_EQ(reader.errors()[0].ToString(), std::string("Stages.json: ") + c.path + ": " + c.reason);
    }
}

TEST(ContentReaderTest, EveryProblemIsListedAtOnceAndKeepsTheFieldsUntouched) {
    Json json = Valid();
    json["stages"][0]["levels"][0]["waves"][0]["count"] = "three";
    json["stages"][1]["hp"] = -5;
    json["stages"][1]["body"] = "#12";
    json["stages"][1]["next"] = "Z";
    engine::ContentReader reader("unused");
    const std::vector<Read> read = ReadAll(reader, json);
    ASSERT_EQ(reader.errors().size(), 4u) << reader.Report();
    EXPECT_EQ(reader.errors()[0].path, "stages[0].levels[0].waves[0].count");
    // The bad reference comes last although it is in the same entry as the others, because
    // references are resolved after the walk over the entries.
    EXPECT_EQ(reader.errors()[3].path, "stages[1].next");
    // The refused -5 is not stored; the field keeps its default of 1.
    EXPECT_EQ(read[1].hp, BigDouble(1.0));
    EXPECT_EQ(read[1].body, engine::Color::White());
    const std::string report = reader.Report();
    // The report ends each error with a line break, so four errors give four.
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 4);
}

}  // namespace
