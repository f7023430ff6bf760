/*
 * Checks that equipment content is read, linked and validated, first on small made-up data and
 * then on the shipped files. ValidFiles() builds a complete set that must load, and each broken
 * case edits a fresh copy of it and looks for an error with the right file, path and reason. Read
 * takes JSON that is already parsed, while Load fetches the files through the reader; both return
 * null on failure and leave their errors in the reader. The ShippedCatalogue tests load the real
 * data and check its pictures, names, balance and first rolls.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "forge/catalogue/EquipmentCatalogue.h"
#include "platform/core/Random.h"
#include "platform/json/JsonParse.h"
#include "support/LogCapture.h"
#include "support/StyleSprites.h"
#include "support/TempFolder.h"

namespace {

using engine::Json;
using Files = EquipmentCatalogue::Files;

// Slots and Fields run in parallel: one index gives the value of a category's "part" and the key
// under which an era holds that category. The keys are spelled "boundle" in the data, so both
// spellings must stay as they are.
const char* const Slots[] = {"Gun",       "Helmet",    "Shoes",     "Body",
                             "Bundle_01", "Bundle_02", "Bundle_03", "Bundle_04"};
const char* const Fields[] = {"gun",        "helmet",     "shoes",      "body",
                              "boundle_01", "boundle_02", "boundle_03", "boundle_04"};

// FORGE_SOURCE_DIR must be set in the environment; the shipped data and text paths are built from
// it.
std::filesystem::path SourceDir() {
    return std::getenv("FORGE_SOURCE_DIR");
}

Json ReadJson(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    // Takes the parsed value without checking it, so the path must lead to a readable file with
    // valid JSON.
    return *engine::ParseJson(text.str()).value;
}

// Category(3, 1) gives "C3_Helmet". Eras use the same name to refer to their categories.
std::string Category(int era, int slot) {
    return "C" + std::to_string(era) + "_" + Slots[slot];
}

// The smallest valid content: two guns, one part per slot, ten eras of eight categories,
// two forge levels. Each broken case edits one thing of it.
Files ValidFiles() {
    Files f;
    f.guns = {{"guns", Json::array({{{"name", "Sword"}, {"sprite", "slot_Gun"}, {"melle", true}},
                                    {{"name", "Bow"}, {"sprite", "weapon_bow"}, {"melle", false}}})}};
    Json parts = Json::array();
    for (int slot = 0; slot < 8; ++slot) {
        Json part = {{"name", std::string("P_") + Slots[slot]}, {"icon", std::string("slot_") + Slots[slot]}};
        // A gun part must name a gun, a helmet part a head and a body part an inGame sprite. The
        // other slots need just the icon, which makes P_Shoes a handy wrong part in the broken
        // cases.
        if (slot == 0) part["gun"] = "Sword";
        if (slot == 1) part["head"] = "slot_Helmet";
        if (slot == 3) part["inGame"] = "slot_Body";
        parts.push_back(part);
    }
    // Comes after the eight slot parts and belongs to no category here. Being marked first, it
    // cannot be forged, which the "only starting parts" case relies on.
    parts.push_back({{"name", "P_Starter"}, {"first", true}, {"icon", "slot_Gun"}, {"gun", "Bow"}});
    f.parts = {{"parts", parts}};
    Json categories = Json::array(), eras = Json::array();
    // Writes the categories era by era, so category i belongs to era i / 8 and slot i % 8; index
    // 25 is C3_Helmet. The broken cases address categories by this index.
    for (int era = 0; era < 10; ++era) {
        Json e = {{"name", "E" + std::to_string(era)},
                  {"icon", "anvil"},
                  {"stage", era},
                  {"probilties", Json::array({{{"probilty", 10}, {"value", 1}}})}};
        for (int slot = 0; slot < 8; ++slot) {
            categories.push_back({{"name", Category(era, slot)},
                                  {"stage", era},
                                  {"part", Slots[slot]},
                                  {"abilities", Json::array({{{"ability", "Damage"}, {"range", {1, 5}}}})},
                                  {"countAbility", {0, 2}},
                                  {"maxLvl", 10},
                                  {"isDamage", true},
                                  {"minDamage", 1},
                                  {"maxDamage", 10},
                                  {"minPrice", 1},
                                  {"maxPrice", 5},
                                  {"parts", Json::array({std::string("P_") + Slots[slot]})}});
            // Links the era to the category just added; each of the 80 categories must be used by
            // exactly one era slot.
            e[Fields[slot]] = Category(era, slot);
        }
        eras.push_back(e);
    }
    f.categories = {{"categories", categories}};
    f.eras = {{"eras", eras}};
    Json levels = Json::array();
    for (int level = 0; level < 2; ++level) {
        Json rows = Json::array();
        // Each level gives its whole weight of 100 to one era, level 0 to E0 and level 1 to E1.
        // Rows stand in the same order in both levels, as the reader demands.
        for (int era = 0; era < 10; ++era)
            rows.push_back({{"item", "E" + std::to_string(era)}, {"probilty", era == level ? 100 : 0}});
        levels.push_back({{"name", "L" + std::to_string(level)},
                          {"probilties", rows},
                          {"priceUpgrade", Json::array({{{"type", "Coin"}, {"count", 10}}})},
                          {"timeToLvlUp", 60}});
    }
    f.levels = {{"levels", levels}};
    return f;
}

TEST(CatalogueContent, TheSmallestValidContentLoadsAndIsLinked) {
    // The folder is not read, because Read gets its files in memory; the reader serves to collect
    // errors.
    engine::ContentReader reader("unused");
    const auto catalogue = EquipmentCatalogue::Read(ValidFiles(), reader);
    ASSERT_TRUE(catalogue) << reader.Report();
    // Stages count from 0 in the data and from 01 in the enum, so Stage_04 is era 3, named E3.
    LevelItemData* era = catalogue->Era(ItemCategoryData::Stage::Stage_04);
    ASSERT_NE(era, nullptr);
    EXPECT_EQ(era->assetName, "E3");
    EXPECT_EQ(era->helmet->assetName, "C3_Helmet");
    EXPECT_EQ(era->gun->parts.at(0)->gun->name, "Sword");
    EXPECT_EQ(era->gun->abilities.at(0).name, "Damage [1 --> 5]");
    // The row name is built on loading as weight / total, share and result: the single row of
    // weight 10 out of 10 is 100% and adds 1 level.
    EXPECT_EQ(era->probilties.at(0).name, "10/10_100% -> +1");
    // ValidFiles gives no persianName, so this is the default.
    EXPECT_EQ(era->persianName, "عصر");
    // Compares addresses: a row must point at the catalogue's own era and not at a copy.
    EXPECT_EQ(catalogue->probilities().at(1).probilties.at(1).item, &catalogue->allStage().at(1));
    EXPECT_EQ(catalogue->probilities().at(1).probilties.at(1).name, "100/100_100% -> E1");
    EXPECT_EQ(catalogue->FindPart("P_Starter")->gun->melle, false);
    // One past the last era gives null and not a read beyond the list.
    EXPECT_EQ(catalogue->Era(static_cast<ItemCategoryData::Stage>(10)), nullptr);
}

TEST(CatalogueContent, EveryProblemIsReportedWithItsFileAndPlace) {
    struct Case {
        const char* what;
        std::function<void(Files&)> edit;
        const char* file;
        const char* path;
        // Matched as a substring, while file and path must match exactly. The wording around it
        // may change, the place may not.
        const char* reason;  // a part of the reason
    };
    // Returns a reference, so an assignment through it changes the files being tested. Indices 0,
    // 1 and 3 are the gun, helmet and body categories of era 0.
    auto cat = [](Files& f, int i) -> Json& { return f.categories["categories"][i]; };
    // The "category of another era" case puts C1_Gun, which has stage 1, into era 0; the message
    // names them Stage_02 and Stage_01, since the names count from 01.
    auto era = [](Files& f, int i) -> Json& { return f.eras["eras"][i]; };
    // Setting E0's weight in level 0 from 100 to 90 leaves a sum of 90. Swapping two rows of level
    // 1 keeps its sum at 100, so that case fails on the row order alone.
    auto level = [](Files& f, int i) -> Json& { return f.levels["levels"][i]; };
    // An edit should break one rule and keep the others, so that the expected error cannot come
    // from something else. A new rule in the reader needs a row here and, if it asks for new data,
    // a change in ValidFiles.
    const Case cases[] = {
        {"no guns", [](Files& f) { f.guns.erase("guns"); }, "GunTemplates.json", "guns", "is missing"},
        {"gun without sprite", [](Files& f) { f.guns["guns"][0]["sprite"] = ""; }, "GunTemplates.json",
         "guns[0].sprite", "is empty"},
        {"unknown gun", [](Files& f) { f.parts["parts"][0]["gun"] = "Axe"; }, "ItemParts.json",
         "parts[0].gun", "\"Axe\""},
        {"tint out of range",
         [](Files& f) {
             f.parts["parts"][0]["clr"] = {1, 1, 2, 1};
         },
         "ItemParts.json", "parts[0].clr", "four numbers"},
        {"part name twice", [](Files& f) { f.parts["parts"][1]["name"] = "P_Gun"; }, "ItemParts.json",
         "parts[1].name", "used twice"},
        {"part without icon", [](Files& f) { f.parts["parts"][2].erase("icon"); }, "ItemParts.json",
         "parts[2].icon", "is missing"},
        {"unknown part", [&](Files& f) { cat(f, 0)["parts"][0] = "P_None"; }, "ItemCategories.json",
         "categories[0].parts[0]", "\"P_None\""},
        {"only starting parts", [&](Files& f) { cat(f, 0)["parts"] = {"P_Starter"}; }, "ItemCategories.json",
         "categories[0].parts", "no part that can be forged"},
        {"gun part without a gun", [&](Files& f) { cat(f, 0)["parts"] = {"P_Shoes"}; }, "ItemCategories.json",
         "categories[0].parts[0]", "no gun"},
        {"helmet part without a head", [&](Files& f) { cat(f, 1)["parts"] = {"P_Shoes"}; },
         "ItemCategories.json", "categories[1].parts[0]", "no head"},
        {"body part without a worn sprite", [&](Files& f) { cat(f, 3)["parts"] = {"P_Shoes"}; },
         "ItemCategories.json", "categories[3].parts[0]", "no inGame"},
        {"level cap 0", [&](Files& f) { cat(f, 0)["maxLvl"] = 0; }, "ItemCategories.json",
         "categories[0].maxLvl", "at least 1"},
        {"level cap of the wrong type", [&](Files& f) { cat(f, 0)["maxLvl"] = "ten"; }, "ItemCategories.json",
         "categories[0].maxLvl", "wrong type"},
        {"damage range reversed", [&](Files& f) { cat(f, 0)["minDamage"] = 20; }, "ItemCategories.json",
         "categories[0].minDamage", "above maxDamage"},
        {"negative health", [&](Files& f) { cat(f, 0)["minHP"] = -1; }, "ItemCategories.json",
         "categories[0].minHP", "is below zero"},
        {"price not finite",
         [&](Files& f) {
             // The fault lies in the exponent, but it is reported at the price itself and not at a
             // path below it.
             cat(f, 0)["maxPrice"] = {{"Mantissa", 1}, {"Exponent", "x"}};
         },
         "ItemCategories.json", "categories[0].maxPrice", "finite"},
        {"stage unknown", [&](Files& f) { cat(f, 0)["stage"] = "Stage_11"; }, "ItemCategories.json",
         "categories[0].stage", "not a known"},
        {"ability range reversed",
         [&](Files& f) {
             cat(f, 0)["abilities"][0]["range"] = {5, 1};
         },
         "ItemCategories.json", "categories[0].abilities[0].range", "ordered"},
        {"ability range too wide for the roll",
         [&](Files& f) {
             // This range is in order but too wide; it shares its reason with the reversed range
             // above.
             cat(f, 0)["abilities"][0]["range"] = {1, 30000000};
         },
         "ItemCategories.json", "categories[0].abilities[0].range", "ordered"},
        {"ability range of one number", [&](Files& f) { cat(f, 0)["abilities"][0]["range"] = {1}; },
         "ItemCategories.json", "categories[0].abilities[0].range", "two whole numbers"},
        {"ability None", [&](Files& f) { cat(f, 0)["abilities"][0]["ability"] = 0; }, "ItemCategories.json",
         "categories[0].abilities[0].ability", "None"},
        {"ability unknown", [&](Files& f) { cat(f, 0)["abilities"][0]["ability"] = "Luck"; },
         "ItemCategories.json", "categories[0].abilities[0].ability", "not a known"},
        {"more draws than the pool",
         [&](Files& f) {
             // The pool holds one ability. {0, 2} from ValidFiles is accepted for it, while {2, 3}
             // asks for at least two.
             cat(f, 0)["countAbility"] = {2, 3};
         },
         "ItemCategories.json", "categories[0].countAbility", "more abilities than the pool"},
        {"draw count reversed",
         [&](Files& f) {
             cat(f, 0)["countAbility"] = {1, 0};
         },
         "ItemCategories.json", "categories[0].countAbility", "ordered"},
        {"category of no era",
         [&](Files& f) {
             // Appends a copy of category 0 at index 80, after the 80 valid ones. The new name
             // keeps it from being a duplicate, so what remains wrong is that no era uses it.
             f.categories["categories"].push_back(cat(f, 0));
             cat(f, 80)["name"] = "Spare";
         },
         "ItemCategories.json", "categories[80]", "of no era"},
        {"category of another era", [&](Files& f) { era(f, 0)["gun"] = "C1_Gun"; }, "Eras.json",
         "eras[0].gun", "of Stage_02 in the era of Stage_01"},
        {"category of another slot", [&](Files& f) { era(f, 0)["gun"] = "C0_Shoes"; }, "Eras.json",
         "eras[0].gun", "slot Shoes"},
        {"category in two slots", [&](Files& f) { era(f, 0)["helmet"] = "C0_Gun"; }, "Eras.json",
         "eras[0].helmet", "already the category of E0/gun"},
        {"slot left empty", [&](Files& f) { era(f, 2).erase("boundle_04"); }, "Eras.json",
         "eras[2].boundle_04", "is missing"},
        {"unknown category", [&](Files& f) { era(f, 2)["shoes"] = "Nope"; }, "Eras.json", "eras[2].shoes",
         "\"Nope\""},
        {"eras out of order", [&](Files& f) { std::swap(era(f, 0), era(f, 1)); }, "Eras.json",
         "eras[0].stage", "in order"},
        {"an era missing", [](Files& f) { f.eras["eras"].erase(9); }, "Eras.json", "eras", "has 9 eras"},
        {"no level-offset rows", [&](Files& f) { era(f, 0)["probilties"] = Json::array(); }, "Eras.json",
         "eras[0].probilties", "at least one"},
        {"level-offset weights all zero", [&](Files& f) { era(f, 0)["probilties"][0]["probilty"] = 0; },
         "Eras.json", "eras[0].probilties", "weight above zero"},
        {"era weights short of 100", [&](Files& f) { level(f, 0)["probilties"][0]["probilty"] = 90; },
         "ForgeLevels.json", "levels[0].probilties", "add up to 90"},
        {"negative era weight", [&](Files& f) { level(f, 0)["probilties"][1]["probilty"] = -5; },
         "ForgeLevels.json", "levels[0].probilties[1].probilty", "is below zero"},
        {"unknown era", [&](Files& f) { level(f, 0)["probilties"][0]["item"] = "E99"; }, "ForgeLevels.json",
         "levels[0].probilties[0].item", "\"E99\""},
        {"rows not lined up",
         [&](Files& f) { std::swap(level(f, 1)["probilties"][0], level(f, 1)["probilties"][1]); },
         "ForgeLevels.json", "levels[1].probilties[0].item", "same era as row 0"},
        {"fewer rows than the first level", [&](Files& f) { level(f, 1)["probilties"].erase(9); },
         "ForgeLevels.json", "levels[1].probilties", "as many rows"},
        {"free payment step", [&](Files& f) { level(f, 0)["priceUpgrade"][0]["count"] = 0; },
         "ForgeLevels.json", "levels[0].priceUpgrade[0].count", "above zero"},
        {"unknown currency", [&](Files& f) { level(f, 0)["priceUpgrade"][0]["type"] = "Gold"; },
         "ForgeLevels.json", "levels[0].priceUpgrade[0]", "type"},
        {"negative wait", [&](Files& f) { level(f, 0)["timeToLvlUp"] = -1; }, "ForgeLevels.json",
         "levels[0].timeToLvlUp", "below zero"},
        {"no forge levels", [](Files& f) { f.levels["levels"] = Json::array(); }, "ForgeLevels.json",
         "levels", "is empty"},
        {"level name twice", [&](Files& f) { level(f, 1)["name"] = "L0"; }, "ForgeLevels.json",
         "levels[1].name", "used twice"},
    };
    for (const Case& c : cases) {
        // Built anew for each case so that an earlier edit cannot cause the error looked for.
        Files files = ValidFiles();
        c.edit(files);
        engine::ContentReader reader("unused");
        EXPECT_EQ(EquipmentCatalogue::Read(files, reader), nullptr) << c.what;
        // One edit may lead to several errors, so it is enough that the expected one is among
        // them. On failure the whole report is printed, which shows a changed path or wording at
        // once.
        bool found = false;
        for (const engine::ContentError& e : reader.errors())
            found = found ||
                    (e.file == c.file && e.path == c.path && e.reason.find(c.reason) != std::string::npos);
        EXPECT_TRUE(found) << c.what << ": expected " << c.file << ": " << c.path << ": ..." << c.reason
                           << "...; got\n"
                           << reader.Report();
    }
}

TEST(CatalogueContent, MissingFilesAreEachReported) {
    TempFolder dir;
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // reads it. The other four files do not exist.
    std::ofstream(dir / "Eras.json") << "{ not json";
    engine::ContentReader reader(dir.Path());
    EXPECT_EQ(EquipmentCatalogue::Load(reader), nullptr);
    // A set, since one file may yield several errors. Holding all five names shows that loading
    // goes on after the first bad file.
    std::set<std::string> files;
    for (const engine::ContentError& e : reader.errors()) files.insert(e.file);
    EXPECT_EQ(files, (std::set<std::string>{"GunTemplates.json", "ItemParts.json", "ItemCategories.json",
                                            "Eras.json", "ForgeLevels.json"}));
}

// The shipped content: it loads, its pictures are baked, its eras are named as the text
// table names them, and it makes a progression.
class ShippedCatalogue : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp skips the test body, so the tests may use catalogue without a null
    // check. Each test loads its own copy, so changes made by one do not reach another.
    void SetUp() override {
        catalogue = EquipmentCatalogue::Load(reader);
        ASSERT_TRUE(catalogue) << reader.Report();
    }
    engine::ContentReader reader{SourceDir() / "assets" / "data"};
    std::unique_ptr<EquipmentCatalogue> catalogue;
};

TEST_F(ShippedCatalogue, LoadsWithBakedPicturesAndAgeNames) {
    // Fatal checks, because the code below indexes eras directly; 80 is ten eras of eight slots.
    ASSERT_EQ(catalogue->allStage().size(), 10u);
    ASSERT_EQ(catalogue->categories().size(), 80u);
    const std::set<std::string> baked = StyleSpriteNames();
    const auto expectBaked = [&](const std::string& sprite, const std::string& owner) {
        EXPECT_TRUE(baked.count(sprite)) << owner << " uses \"" << sprite << "\", which is not baked";
    };
    for (const GunTemplate& gun : catalogue->guns()) expectBaked(gun.sprite, gun.name);
    for (const ItemPart& part : catalogue->parts()) {
        expectBaked(part.icon, part.name);
        // inGame and head are optional and are checked only when given; the icon is required of
        // each part.
        if (!part.inGame.empty()) expectBaked(part.inGame, part.name);
        if (!part.head.empty()) expectBaked(part.head, part.name);
        EXPECT_FALSE(part.persianName.empty()) << part.name;
    }
    std::set<std::string> ages, names;
    const Json texts = ReadJson(SourceDir() / "assets" / "texts" / "fa.json");
    // Gathers the Age texts as a set, so an era name has to equal one of them letter for letter.
    for (const auto& [id, text] : texts.at("categories").at("Age").items())
        ages.insert(text.get<std::string>());
    for (const LevelItemData& era : catalogue->allStage()) {
        expectBaked(era.icon, era.assetName);
        EXPECT_TRUE(ages.count(era.persianName))
            << era.assetName << " is named \"" << era.persianName << "\", which is no Age text";
        names.insert(era.persianName);
    }
    // The set drops repeats, so ten eras with two names alike would leave nine here.
    EXPECT_EQ(names.size(), 10u) << "two eras share a name";
    // The authored starting equipment needs parts that the forge never makes.
    const ItemPart* starter = catalogue->FindPart("Starter_Gun");
    ASSERT_NE(starter, nullptr);
    EXPECT_TRUE(starter->first);
    // The starting part stands first in the first era's gun category and is compared by address.
    // The forge still has to pass over it, which the last test checks on real rolls.
    EXPECT_EQ(catalogue->allStage()[0].gun->parts[0], starter);
}

TEST_F(ShippedCatalogue, LaterErasAreStrongerAndEveryEraCanBeForged) {
    const auto& eras = catalogue->allStage();
    for (size_t e = 1; e < eras.size(); ++e)
        for (int slot = 0; slot < 8; ++slot) {
            const ItemCategoryData& before = *eras[e - 1].Categories()[slot];
            const ItemCategoryData& now = *eras[e].Categories()[slot];
            const std::string where = now.assetName;
            // Both flags must match the era before, or the sum below would set damage against
            // health.
            EXPECT_EQ(now.isDamage, before.isDamage) << where;
            EXPECT_EQ(now.isHp, before.isHp) << where;
            // Adds up damage and health, so one comparison serves slots of either kind. The sum
            // and the price must rise with each era, while the ability count may stay level.
            EXPECT_GT(now.minDamage + now.maxDamage + now.minHP + now.maxHP,
                      before.minDamage + before.maxDamage + before.minHP + before.maxHP)
                << where;
            EXPECT_GT(now.maxPrice, before.maxPrice) << where;
            EXPECT_GE(now.countAbility.second, before.countAbility.second) << where;
        }
    // Every era has weight at some forge level, and the levels move towards later eras.
    const auto& levels = catalogue->probilities();
    for (size_t e = 0; e < eras.size(); ++e) {
        bool droppable = false;
        // Takes row e to be era e, so the shipped levels must list their rows in era order.
        for (const ProbilityData& level : levels) droppable = droppable || level.probilties[e].probilty > 0;
        EXPECT_TRUE(droppable) << eras[e].assetName << " is never forged";
    }
    // Weights of a level add up to 100, so the sum is 100 times the mean era index and needs no
    // division to be compared. Weights of 70 on era 0 and 30 on era 1 give 30; an even split gives
    // 50.
    const auto meanEra = [](const ProbilityData& level) {
        float sum = 0;
        for (size_t e = 0; e < level.probilties.size(); ++e) sum += level.probilties[e].probilty * e;
        return sum;
    };
    for (size_t l = 1; l < levels.size(); ++l) {
        EXPECT_GT(meanEra(levels[l]), meanEra(levels[l - 1])) << levels[l].assetName;
        // The last level has no upgrade, so its wait is never used.
        if (l + 1 < levels.size()) {
            EXPECT_GE(levels[l].timeToLvlUp, levels[l - 1].timeToLvlUp) << levels[l].assetName;
        }
    }
    // Stops before the last level, which has no upgrade to pay for. Written as l + 1 < size
    // because size() - 1 would wrap around on an empty list.
    for (size_t l = 0; l + 1 < levels.size(); ++l)
        EXPECT_FALSE(levels[l].priceUpgrade.empty()) << levels[l].assetName << " can be left for free";
}

TEST_F(ShippedCatalogue, TheFirstItemsAreWeakAndCheap) {
    catalogue->AttachStore(nullptr);
    LogCapture quiet;
    // A fixed seed makes the same 20 items come up in each run, so a failure can be repeated.
    engine::Random random(42);
    ProbilityData& first = catalogue->probilities().front();
    // With the whole weight on the first era, the Stage_01 check below holds for any roll and not
    // by luck of the seed.
    EXPECT_FLOAT_EQ(first.probilties[0].probilty, 100);
    for (int i = 0; i < 20; ++i) {
        const auto item = first.GetItem(random);
        // Fatal, because the item is dereferenced right after it.
        ASSERT_TRUE(item);
        EXPECT_EQ(item->stage, ItemCategoryData::Stage::Stage_01);
        EXPECT_TRUE(item->abilities.empty());
        EXPECT_LE(item->lvl, 5);
        EXPECT_LE(item->price, BigDouble(10.0));
        EXPECT_LE(item->Damage(), BigDouble(20.0));
        ASSERT_NE(item->item, nullptr);
        // Parts marked first are starting equipment, and one of them sits in the first era's gun
        // pool, so a roll has to leave it out.
        EXPECT_FALSE(item->item->first);
    }
}

}  // namespace
