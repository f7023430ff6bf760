/*
 * Checks how a LanguageShower fills its labels with a text, font and style from the scene's
 * LanguageController. The fixture builds a current scene with a save service and a controller over
 * the authored tables. Tests that fill a label set up the shower on an inactive object, then
 * activate it and step the scene; that order matters, since the fill happens once, at the first
 * activation. Other tests cover absent labels, a scene without a controller and the listing of a
 * label's UTF-16 units.
 */
#include <gtest/gtest.h>

#include <memory>

#include "LanguageTestSupport.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/WorldLabel.h"
#include "presentation/LanguageController.h"
#include "presentation/LanguageShower.h"
#include "support/LogCapture.h"

namespace Language = Korvel::SpecialData::Language;
using Korvel::SpecialData::MaterialLanguage;

namespace {

class LanguageShowerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.MakeCurrent();
        scene.SetService<Korvel::ISaveBlob>(&blob);
        std::string error;
        auto main = LoadLanguageMainData(TextsFolder(), error);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // language.
        ASSERT_TRUE(main) << error;
        main->datas[0].font = 7;  // as if LoadFonts had registered it
        language =
            &scene.CreateObject("Language")
                 .AddComponent<LanguageController>(std::make_shared<LanguageMainData>(std::move(*main)));
    }

    // A label with a shower on an inactive object, so nothing runs before the test says so.
    LanguageShower& MakeShower(engine::GameObject& object, Language::Default type,
                               MaterialLanguage material) {
        object.SetActive(false);
        // The fixture keeps only the newest label, so a second call in one test would lose the
        // pointer to the first.
        label = &object.AddComponent<engine::Text>();
        label->fontSize = 50;
        // A recognisable text that tells an untouched label from a filled one.
        label->SetText("نوشته‌ی خود برچسب");
        auto& shower = object.AddComponent<LanguageShower>();
        shower.type = type;
        shower.material = material;
        shower.text = label;
        return shower;
    }

    // Declared ahead of scene and so destroyed after it, because the scene is given a pointer to
    // this blob as its save service.
    MemoryBlob blob;
    engine::Scene scene;
    LanguageController* language = nullptr;
    engine::Text* label = nullptr;
};

}  // namespace

TEST_F(LanguageShowerTest, FillsBothLabelsWhenFirstActive) {
    engine::GameObject& object = scene.CreateObject("Shop");
    LanguageShower& shower =
        MakeShower(object, Language::Default::Shop, MaterialLanguage::OutLineBlack_Shadow);
    auto& world = object.CreateChild("Sign").AddComponent<engine::WorldLabel>();
    // Font sizes of 50 and 0.5 stand 100 to 1, which is the ratio expected between the two outline
    // widths below.
    world.fontSize = 0.5f;
    shower.text2 = &world;

    scene.Step(0.02f);
    EXPECT_EQ(label->text(), "نوشته‌ی خود برچسب");  // not active yet

    object.SetActive(true);
    scene.Step(0.02f);
    // The style is worked out for the label's own font size, so the two labels share text and font
    // but not the exact style.
    for (engine::Text* t : {label, static_cast<engine::Text*>(&world)}) {
        EXPECT_EQ(t->text(), "فروشگاه");
        EXPECT_EQ(t->font, 7u);
        EXPECT_EQ(t->style, language->GetMaterial(MaterialLanguage::OutLineBlack_Shadow).At(t->fontSize));
    }
    EXPECT_NEAR(world.style.outlineWidth, label->style.outlineWidth / 100, 1e-4);

    // Only the first activation fills the label.
    label->SetText("changed");
    object.SetActive(false);
    object.SetActive(true);
    scene.Step(0.02f);
    EXPECT_EQ(label->text(), "changed");
}

TEST_F(LanguageShowerTest, KeepsItsOwnTextWhenTextChangeIsOff) {
    engine::GameObject& object = scene.CreateObject("Title");
    LanguageShower& shower = MakeShower(object, Language::Default::Win, MaterialLanguage::Normal_black);
    // Leaves only the text alone; font and style still come from the controller.
    shower.changeText = false;
    object.SetActive(true);
    scene.Step(0.02f);
    EXPECT_EQ(label->text(), "نوشته‌ی خود برچسب");
    EXPECT_EQ(label->font, 7u);
    EXPECT_EQ(label->style, engine::TextStyle::PlainBlack());
}

TEST_F(LanguageShowerTest, AbsentLabelsAndControllerAreNoFault) {
    engine::GameObject& object = scene.CreateObject("Bare");
    LanguageShower& shower = object.AddComponent<LanguageShower>();
    shower.ShowValue();  // neither label
    shower.PrintUniCode();

    engine::Scene other;  // a scene with no controller
    // The lone object belongs to a scene of its own, made current before the object is built, so
    // the fixture's controller is out of its reach.
    other.MakeCurrent();
    engine::GameObject& lone = other.CreateObject("Lone");
    auto& text = lone.AddComponent<engine::Text>();
    auto& orphan = lone.AddComponent<LanguageShower>();
    orphan.text = &text;
    LogCapture log;
    other.Step(0.02f);
    EXPECT_TRUE(log.HasError("LanguageShower Lone: no LanguageController"));
    EXPECT_EQ(text.text(), "");
    // other is destroyed when this test returns, while the fixture's scene lives on until teardown
    // and has to be the current one again.
    scene.MakeCurrent();
}

TEST(LanguageShowerUniCode, OneLinePerUtf16Unit) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // Each line repeats the whole label and adds one unit as four hex digits. U+1F600 needs a
    // surrogate pair: less 0x10000 it is 0xF600, whose upper ten bits 0x3D give D83D and lower ten
    // 0x200 give DE00. Malformed bytes become U+FFFD, one for the cut-off C3 and three for the
    // overlong sequence, one per byte.
    const Case cases[] = {
        {"", {}},
        {"A", {"A_\\u0041"}},
        {"بی", {"بی_\\u0628", "بی_\\u06CC"}},
        {"ها\u200c", {"ها\u200c_\\u0647", "ها\u200c_\\u0627", "ها\u200c_\\u200C"}},
        {"\U0001F600", {"\U0001F600_\\uD83D", "\U0001F600_\\uDE00"}},
        {"a\xC3", {"a\xC3_\\u0061", "a\xC3_\\uFFFD"}},  // cut short
        {"\xE0\x80\xAF",
         {"\xE0\x80\xAF_\\uFFFD", "\xE0\x80\xAF_\\uFFFD", "\xE0\x80\xAF_\\uFFFD"}},  // overlong
    };
    for (const Case& c : cases) EXPECT_EQ(LanguageShower::UniCodeLines(c.text), c.lines) << c.text;
}

TEST_F(LanguageShowerTest, PrintUniCodeLogsTheFlatLabel) {
    engine::GameObject& object = scene.CreateObject("Label");
    LanguageShower& shower = MakeShower(object, Language::Default::Buy, MaterialLanguage::Normal);
    object.SetActive(true);
    scene.Step(0.02f);
    // Started after the frame, because the list is compared whole and a line logged while the
    // label was being filled would spoil it.
    LogCapture log;
    shower.PrintUniCode();
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"خرید_\\u062E", "خرید_\\u0631", "خرید_\\u06CC", "خرید_\\u062F"}));
}
