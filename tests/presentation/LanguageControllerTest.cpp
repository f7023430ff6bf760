/*
 * Checks how a controller turns numeric ids into words, materials and a font from language tables
 * loaded from the authored text files. Each test gets freshly loaded tables and an in-memory save
 * blob, and may alter either before Make creates the controller, which picks its language from the
 * saved index when it is enabled. The tables are shared with the controller by pointer, so a
 * change made on one side shows on the other. The last test leaves the controller out and feeds
 * hand-written language lists to the loader to check its error messages.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "LanguageTestSupport.h"
#include "platform/core/Scene.h"
#include "platform/text/TextEngine.h"
#include "presentation/LanguageController.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace Language = Korvel::SpecialData::Language;
using Korvel::SpecialData::MaterialLanguage;

namespace {

// A failed load is recorded with the loader's message and gives null, so the caller has to stop
// before using the result.
std::shared_ptr<LanguageMainData> LoadTables() {
    std::string error;
    auto main = LoadLanguageMainData(TextsFolder(), error);
    EXPECT_TRUE(main) << error;
    return main ? std::make_shared<LanguageMainData>(std::move(*main)) : nullptr;
}

// The authored table's text of an entry, as stored (before any "_" is replaced).
const std::string& Stored(const LanguageController& c, Language::Category category, size_t position) {
    // The result refers into the shared table, so a later write to that entry shows through it;
    // copy it to keep the old text. Both at() calls throw on a bad position, but Current() must
    // not be null.
    return c.Current()->categories.at(static_cast<size_t>(category)).words.at(position).value;
}

class LanguageControllerTest : public ::testing::Test {
protected:
    // The scene is made current and the blob registered before a controller exists, because the
    // controller reads its saved index as it is enabled.
    void SetUp() override {
        scene.MakeCurrent();
        scene.SetService<Korvel::ISaveBlob>(&blob);
        tables = LoadTables();
        ASSERT_TRUE(tables);
    }
    // Hands over whatever tables holds at the time of the call, including null, so a test changes
    // the tables first.
    LanguageController& Make() {
        return scene.CreateObject("Language").AddComponent<LanguageController>(tables);
    }

    // Declared before the scene and so destroyed after it, as the scene keeps a plain pointer to
    // the blob.
    MemoryBlob blob;
    engine::Scene scene;
    std::shared_ptr<LanguageMainData> tables;
};

}  // namespace

TEST_F(LanguageControllerTest, IdSplitsIntoCategoryAndPosition) {
    LanguageController& c = Make();
    EXPECT_EQ(LanguageController::Instance(), &c);
    // 1005: position 5 of the stage names; 2036: position 36 of the soldiers, the first
    // generic kind, which comes after the 36 soldiers of the first two timelines.
    EXPECT_EQ(c.GetString(1005), Stored(c, Language::Category::StageName, 5));
    EXPECT_EQ(c.GetString(Language::StageName::T01_S06), Stored(c, Language::Category::StageName, 5));
    // A lookup leaves its working in the shared tables: 1005 / 1000 gives category 1 and the
    // remainder gives position 5. The later lookup of 2036 overwrites these with 2 and 36.
    EXPECT_EQ(tables->value, 1005);
    EXPECT_EQ(tables->indexCategory, 1);
    EXPECT_EQ(tables->indexItem, 5);
    EXPECT_EQ(c.GetString(2036), Stored(c, Language::Category::Soldiers, 36));
    EXPECT_EQ(c.Current()->categories[2].words[36].name, "S1");
    EXPECT_EQ(tables->indexCategory, 2);
    EXPECT_EQ(tables->indexItem, 36);
    EXPECT_EQ(c.GetString(Language::Cards::Castle), "قلعه");
    EXPECT_EQ(c.GetString(Language::Default::Shop), "فروشگاه");
}

TEST_F(LanguageControllerTest, UnderscoresShowAsSpacesAndSetStringKeepsThem) {
    LanguageController& c = Make();
    struct Case {
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"a_b", "a b"}, {"__x__", "  x  "}, {"کارت_ویژه", "کارت ویژه"}, {"بدون خط زیر", "بدون خط زیر"},
        {"_", " "},
    };
    for (const Case& k : cases) {
        // Play is id 0, the first word of the first category, which is the entry Stored reads back
        // on the next line.
        c.SetString(Language::Default::Play, k.stored);
        EXPECT_EQ(Stored(c, Language::Category::Default, 0), k.stored);  // SetString replaces nothing
        EXPECT_EQ(c.GetString(Language::Default::Play), k.shown);
    }
    // The change lives in the shared tables, not in the component.
    EXPECT_EQ(tables->datas[0].categories[0].words[0].value, "_");
}

TEST_F(LanguageControllerTest, IdsOutsideTheTableReadEmptyWithOneErrorEach) {
    LanguageController& c = Make();
    LogCapture log;
    EXPECT_FALSE(c.GetString(69).empty());  // the last default word
    // 70, 1018, 2057, 3022, 4018 and 5018 are each one past the end of their category, 999 falls
    // in the gap after the first one, and 6000 is the first id of a category that does not exist.
    for (int id : {70, 999, 1018, 2057, 3022, 4018, 5018, 6000, 123456, -1, -1000}) {
        EXPECT_EQ(c.GetString(id), "") << id;
        // The second read of the same id shows that its error is logged once and not again.
        EXPECT_EQ(c.GetString(id), "") << id;
        EXPECT_EQ(log.Count("Language: no text for id " + std::to_string(id)), 1) << id;
    }
    // This has to be a copy: a reference into the table would change along with the entry and the
    // comparison below would hold regardless.
    const std::string before = Stored(c, Language::Category::Default, 0);
    c.SetString(68, "x");
    // In C++ -5 / 1000 is 0, so division alone would put this id in the first category; the sign
    // has to be caught separately.
    c.SetString(-5, "x");
    EXPECT_EQ(Stored(c, Language::Category::Default, 0), before);
    // The eleven ids read above account for one error each and the write to -5 for the twelfth. Id
    // 68 is inside the 70 default words, so writing it logs nothing.
    EXPECT_EQ(log.errors.size(), 12u);  // 68 was reported already
}

// A second language shows that the saved index picks the table, and is read again each time
// the controller is enabled.
TEST_F(LanguageControllerTest, SavedIndexChoosesTheLanguage) {
    // The second language is a copy, so changing its first word leaves the first language's word
    // as it was, and the text returned tells which table is in use.
    tables->datas.push_back(tables->datas[0]);
    tables->datas[1].categories[0].words[0].value = "Play";
    blob.SetFloat("Language_Value", 1);
    LanguageController& c = Make();
    EXPECT_EQ(c.CurrentIndex(), 1);
    EXPECT_EQ(c.GetString(Language::Default::Play), "Play");

    blob.SetFloat("Language_Value", 0.9f);  // converted to a whole index by truncation
    c.gameObject().SetActive(false);
    c.gameObject().SetActive(true);
    EXPECT_EQ(c.GetString(Language::Default::Play), "بازی");

    LogCapture log;
    // With two languages, 2 is the first index too high and -1 the first too low. 1e12 does not
    // fit in an int, where a plain conversion from float is undefined.
    for (float bad : {2.f, -1.f, 1e12f}) {
        blob.SetFloat("Language_Value", bad);
        c.gameObject().SetActive(false);
        c.gameObject().SetActive(true);
        EXPECT_EQ(c.CurrentIndex(), 0) << bad;
        EXPECT_EQ(c.GetString(Language::Default::Play), "بازی") << bad;
    }
    EXPECT_EQ(log.errors.size(), 3u);
    EXPECT_TRUE(log.HasError("Language: saved language 2 is not one of the 2 languages; using the first"));
}

TEST_F(LanguageControllerTest, DefaultIndexComesFromTheLanguageList) {
    EXPECT_EQ(static_cast<float>(tables->index.defaultValue), 0.f);
    tables->datas.push_back(tables->datas[0]);
    // The second table is added first, because a default of 1 needs two languages to be a valid
    // index.
    tables->index.defaultValue = 1;
    EXPECT_EQ(Make().CurrentIndex(), 1);  // nothing saved yet
}

TEST_F(LanguageControllerTest, MaterialsAndFontOfTheLanguage) {
    LanguageController& c = Make();
    EXPECT_EQ(c.GetMaterial(MaterialLanguage::Normal).At(40), engine::TextStyle::Plain());
    EXPECT_EQ(c.GetMaterial(MaterialLanguage::Normal_black).At(40), engine::TextStyle::PlainBlack());
    // The outline keeps its proportion to the font at any size, fractional world units too.
    const engine::TextStyle preset = engine::TextStyle::BlackOutlineShadow(100);
    for (float size : {100.f, 40.f, 0.5f}) {
        // Widths and offsets scale with the font size while colours do not: at size 40 the outline
        // is 0.4 of the preset's width, and at 0.5 it is 0.005 of it but still counts as an
        // outline.
        const engine::TextStyle s = c.GetMaterial(MaterialLanguage::OutLineBlack_Shadow).At(size);
        EXPECT_NEAR(s.outlineWidth, preset.outlineWidth * size / 100, 1e-4) << size;
        EXPECT_NEAR(s.shadowOffset.y, preset.shadowOffset.y * size / 100, 1e-4) << size;
        EXPECT_EQ(s.outlineColor, preset.outlineColor);
        EXPECT_EQ(s.shadowColor, preset.shadowColor);
        EXPECT_TRUE(s.HasOutline() && s.HasShadow());
    }
    LogCapture log;
    // An unknown material gives the plain style and logs an error, so a caller still has a style
    // to draw with.
    EXPECT_EQ(c.GetMaterial(static_cast<MaterialLanguage>(3)).At(40), engine::TextStyle::Plain());
    EXPECT_TRUE(log.HasError("Language: no material 3"));

    EXPECT_EQ(c.GetFont(), engine::kNoFont);  // fonts not loaded yet
    auto text = engine::TextEngine::Create();
    ASSERT_TRUE(text);
    const auto package =
        std::filesystem::path(std::getenv("FORGE_SOURCE_DIR")) / "build/npm/node_modules/vazirmatn";
    // The fonts are loaded into the shared tables, so the controller made earlier finds its font
    // without being enabled again.
    ASSERT_TRUE(tables->LoadFonts(*text, package));
    EXPECT_NE(c.GetFont(), engine::kNoFont);
    EXPECT_NE(text->GetFont(c.GetFont(), 32), nullptr);
}

TEST_F(LanguageControllerTest, MissingFontIsLoggedNotFatal) {
    auto text = engine::TextEngine::Create();
    ASSERT_TRUE(text);
    LogCapture log;
    EXPECT_FALSE(tables->LoadFonts(*text, "/nonexistent/vazirmatn"));
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors.back().find("fa.json cannot"), std::string::npos) << log.errors.back();
    EXPECT_EQ(Make().GetFont(), engine::kNoFont);
}

TEST_F(LanguageControllerTest, WithoutTablesEverythingIsEmpty) {
    tables = nullptr;
    // The capture starts before Make because the missing tables are reported while the controller
    // is being created.
    LogCapture log;
    LanguageController& c = Make();
    EXPECT_TRUE(log.HasError("Language: no text tables"));
    EXPECT_EQ(c.Current(), nullptr);
    EXPECT_EQ(c.GetString(1005), "");
    EXPECT_EQ(c.GetFont(), engine::kNoFont);
    // Nothing is asserted here: the write only has to return without crashing.
    c.SetString(0, "x");
}

TEST(LanguageMainDataTest, ListNamesLanguagesByCodeOnly) {
    TempFolder folder;
    const std::filesystem::path fa = TextsFolder() / "fa.json";
    // Only fa.json is put in the folder, so a list that also names "en" passes the code check and
    // then fails on the missing file.
    std::filesystem::copy_file(fa, folder.Path() / "fa.json");
    auto load = [&](const std::string& list) {
        // The temporary stream truncates the previous list and closes at the end of this
        // statement, so the loader reads the complete new text.
        std::ofstream(folder.Path() / "languages.json") << list;
        std::string error;
        auto main = LoadLanguageMainData(folder.Path(), error);
        if (main) return std::string("ok");
        const auto name = error.find(folder.Path().string());
        // The folder's path and the separator after it are cut off, leaving a message that does
        // not depend on where the temporary folder is.
        return name == 0 ? error.substr(folder.Path().string().size() + 1) : error;
    };
    EXPECT_EQ(load(R"({"languages": ["fa"], "default": 0})"), "ok");
    EXPECT_EQ(load(R"({"languages": ["../fa"], "default": 0})"),
              "languages.json: /languages/0: not a language code such as \"fa\"");
    EXPECT_EQ(load(R"({"languages": ["fa/x"], "default": 0})"),
              "languages.json: /languages/0: not a language code such as \"fa\"");
    EXPECT_EQ(load(R"({"languages": ["fa"], "default": 1})"),
              "languages.json: /default: not the index of a listed language");
    EXPECT_EQ(load(R"({"languages": [], "default": 0})"),
              "languages.json: /languages: not a list of language codes");
    EXPECT_EQ(load(R"({"languages": ["fa"], "default": 0, "x": 1})"), "languages.json: /x: unknown member");
    const std::string missing = load(R"({"languages": ["fa", "en"], "default": 0})");
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // and the rest of the message stays free.
    EXPECT_EQ(missing.rfind("en.json: cannot be read", 0), 0u) << missing;
}
