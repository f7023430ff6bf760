/*
 * Drives a text field as a user would, with taps, typed UTF-8, backspace and enter, and checks its
 * text, focus and notifications. The fixture joins a field to a label and logs both callbacks, so
 * tests can compare what was reported and how often. Typing needs a tap on the field first, and
 * queued input takes effect in the next Frame. The suites at the end test the plain string
 * functions without any scene.
 */
#include "platform/ui/InputField.h"

#include "UiFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/TypedText.h"
#include "support/CaseName.h"

using engine::InputField;
using engine::Vec2;

namespace {

class InputFieldTest : public UiFixture {
protected:
    InputFieldTest() {
        auto& o = Panel("Field", {540, 960}, {600, 100});
        field = &o.AddComponent<InputField>();
        auto& label = Box("Text", {300, 50}, {580, 90}, &o);
        text = &label.AddComponent<engine::Text>();
        field->SetTextComponent(text);
        // Both callbacks append to lists in the fixture, so the order and number of reports can be
        // checked as well as the values.
        field->onValueChanged.Add([this](const std::string& v) { changes.push_back(v); });
        field->onEndEdit.Add([this](const std::string& v) { ended.push_back(v); });
        // A target well away from the field, which spans y 910 to 1010, for presses that must end
        // the edit.
        Panel("Elsewhere", {540, 200}, {200, 100});
    }
    // The whole string arrives in one frame, so it is reported as one change however many letters
    // it has.
    void Type(const std::string& utf8) {
        input.TypeText(utf8);
        Frame();
    }
    // All n presses are queued before the single frame, so they too make one change.
    void Backspace(int n = 1) {
        for (int i = 0; i < n; ++i) input.PressBackspace();
        Frame();
    }
    static constexpr Vec2 onField{540, 960};
    InputField* field;
    engine::Text* text;
    std::vector<std::string> changes, ended;
};

TEST_F(InputFieldTest, TypesAndErasesPersianOnlyWhileFocused) {
    // Text typed without focus is dropped, not kept for later: it appears neither in the field
    // after the tap nor in the list of changes.
    Type("نه");
    EXPECT_EQ(field->text(), "") << "not focused yet";
    Tap(onField);
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ui.WantsTextInput());
    Type("سلا");
    Type("م");
    EXPECT_EQ(field->text(), "سلام");
    EXPECT_EQ(text->text(), "سلام") << "the label shows it";
    Backspace();
    EXPECT_EQ(field->text(), "سلا") << "one letter (two bytes) gone";
    // Three letters are left for five presses; the surplus does nothing and the list gains a
    // single empty string.
    Backspace(5);
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(changes, (std::vector<std::string>{"سلا", "سلام", "سلا", ""}));
}

TEST_F(InputFieldTest, EnterOrAPressElsewhereEndsTheEditOnce) {
    Tap(onField);
    Type("علی");
    input.PressEnter();
    Frame();
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"علی"});
    Type("x");
    EXPECT_EQ(field->text(), "علی");

    // The first tap starts a new edit and the second lands on the field already being edited.
    Tap(onField);
    Tap(onField);
    EXPECT_EQ(ended.size(), 1u) << "a press on the field being edited keeps editing";
    Tap({540, 200});
    // The end is reported even though this second edit changed nothing.
    EXPECT_EQ(ended.size(), 2u);
    EXPECT_FALSE(ui.WantsTextInput());
}

TEST_F(InputFieldTest, HidingTheFieldEndsTheEdit) {
    Tap(onField);
    Type("ب");
    field->gameObject().SetActive(false);
    Frame();
    EXPECT_EQ(ended, std::vector<std::string>{"ب"});
    EXPECT_FALSE(ui.WantsTextInput());
}

TEST_F(InputFieldTest, KeepsToTheCharacterLimitInLetters) {
    field->characterLimit = 4;
    Tap(onField);
    // Eight letters are typed and the first four kept, which is eight bytes of UTF-8, so counting
    // bytes would stop after two letters. Excess input is cut, not refused as a whole.
    Type("کتابخانه");
    EXPECT_EQ(field->text(), "کتاب");
    Type("ها");
    EXPECT_EQ(field->text(), "کتاب");
    field->SetText("abcdef");
    EXPECT_EQ(field->text(), "abcd");
}

TEST_F(InputFieldTest, ArabicKeyboardLettersBecomePersian) {
    Tap(onField);
    // The input is spelt with Arabic yeh and kaf, the expected text with the Persian letters. They
    // look much alike in an editor, and normalising this source would leave nothing to test.
    Type("علي كريم");
    EXPECT_EQ(field->text(), "علی کریم");
}

struct SanitizeCase {
    std::string in, out;
};
class SanitizeTest : public ::testing::TestWithParam<SanitizeCase> {};
TEST_P(SanitizeTest, CleansTypedText) {
    EXPECT_EQ(engine::SanitizeTypedText(GetParam().in), GetParam().out);
}
INSTANTIATE_TEST_SUITE_P(Cases, SanitizeTest,
                         ::testing::Values(SanitizeCase{"abc", "abc"}, SanitizeCase{"a\nb\tc\x7f", "abc"},
                                           SanitizeCase{"\xff\xfe"
                                                        "ok",
                                                        "ok"},            // stray bytes
                                           SanitizeCase{"\xd8", ""},      // cut in the middle
                                           SanitizeCase{"\xc0\xaf", ""},  // overlong '/'
                                           SanitizeCase{"يى ك", "یی ک"},
                                           SanitizeCase{"می\u200cروم", "می\u200cروم"},  // ZWNJ kept
                                           SanitizeCase{"۱۲۳ 😀", "۱۲۳ 😀"}),
                         [](const auto& info) { return support::CaseName(info.index, info.param.in); });

TEST(TypedTextTest, ErasesWholeCharacters) {
    std::string s = "a😀ب";
    // One, four and two bytes make three characters; each erase below must remove a whole
    // sequence, and it returns false once the string is empty.
    EXPECT_EQ(engine::CountCharacters(s), 3u);
    ASSERT_TRUE(engine::EraseLastCharacter(s));
    EXPECT_EQ(s, "a😀");
    ASSERT_TRUE(engine::EraseLastCharacter(s));
    EXPECT_EQ(s, "a");
    ASSERT_TRUE(engine::EraseLastCharacter(s));
    EXPECT_FALSE(engine::EraseLastCharacter(s));
    EXPECT_EQ(engine::FirstCharacters("سلام", 2), "سل");
    EXPECT_EQ(engine::FirstCharacters("سلام", 9), "سلام");
}

}  // namespace
