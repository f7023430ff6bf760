/*
 * Checks ParseRichText, which turns UTF-8 with colour tags into UTF-32 text and one colour per
 * character. Table cases cover tags that are taken out, lookalikes that must stay as text, and the
 * decoding of bytes and line breaks. Each case is parsed against the same half-grey base colour,
 * so characters outside any tag are easy to tell from coloured ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/RichText.h"

namespace {

using engine::Color;
using engine::ParseRichText;

// The alpha is below 1 on purpose of the checks: tag colours without an alpha of their own take
// over this 0.8, as the constants below show.
constexpr Color kBase{0.5f, 0.5f, 0.5f, 0.8f};
constexpr Color kRed{1, 0, 0, 0.8f}, kGreen{0, 128 / 255.f, 0, 0.8f}, kLime{0, 1, 0, 0.8f}, kBlue{0, 0, 1, 0.8f}, kWhite{1, 1, 1, 0.8f},
    kYellow{1, 1, 0, 0.8f};

TEST(RichTextTest, TagsAreRemovedAndColourTheCharactersTheyEnclose) {
    struct Case {
        std::string input;
        std::u32string text;
        std::vector<Color> colors;
    };
    // An alpha in the tag multiplies the base alpha: 80 in hex is 128, so 0.8 * 128 / 255 gives
    // about 0.40. A closing tag returns to the colour of the enclosing tag, not straight to the
    // base.
    const Case cases[] = {
        {"abc", U"abc", {kBase, kBase, kBase}},
        {"<color=#FF0000>ab</color>c", U"abc", {kRed, kRed, kBase}},
        // Colour names carry their CSS values: green is the darker one, lime the bright one.
        {"<COLOR=Green>a</Color>b", U"ab", {kGreen, kBase}},
        {"<color=lime>a</color>", U"a", {kLime}},
        {"<color=\"yellow\">a</color>", U"a", {kYellow}},
        {"<color=#00f>a", U"a", {kBlue}},  // short form; unclosed runs to the end
        {"<color=#FFFFFF80>a", U"a", {{1, 1, 1, 0.8f * 128 / 255.f}}},
        {"<color=red>a<color=blue>b</color>c</color>d", U"abcd", {kRed, kBlue, kRed, kBase}},
        {"a</color>b", U"ab", {kBase, kBase}},  // nothing open: dropped
        {"<color=#FF0000>مردی!!!</color> \\n <color=#FFFFFF>باید",
         U"مردی!!! \n باید",
         {kRed, kRed, kRed, kRed, kRed, kRed, kRed, kBase, kBase, kBase, kWhite, kWhite, kWhite, kWhite}},
        {"12<color=green> + 3</color>", U"12 + 3", {kBase, kBase, kGreen, kGreen, kGreen, kGreen}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const auto rich = ParseRichText(c.input, kBase);
        EXPECT_EQ(rich.text, c.text);
        // Must hold before the loop, which indexes both vectors by the same i.
        ASSERT_EQ(rich.colors.size(), c.colors.size());
        for (size_t i = 0; i < c.colors.size(); ++i) {
            EXPECT_NEAR(rich.colors[i].r, c.colors[i].r, 1e-4f) << i;
            EXPECT_NEAR(rich.colors[i].g, c.colors[i].g, 1e-4f) << i;
            EXPECT_NEAR(rich.colors[i].b, c.colors[i].b, 1e-4f) << i;
            EXPECT_NEAR(rich.colors[i].a, c.colors[i].a, 1e-4f) << i;
        }
    }
}

TEST(RichTextTest, AnythingThatIsNotAWellFormedColourTagStaysText) {
    const std::string kept[] = {"<b>a</b>", "<color=#GG0000>a", "<color=#12345>a", "<color=nocolour>a",
                                "a < b", "<color=red", "<>"};
    for (const std::string& input : kept) {
        const auto rich = ParseRichText(input, kBase);
        // Widening byte by byte is right only for ASCII, so inputs added to this list must stay
        // ASCII.
        std::u32string expected(input.begin(), input.end());
        EXPECT_EQ(rich.text, expected) << input;
    }
}

TEST(RichTextTest, DecodesUtf8AndLineBreaks) {
    struct Case {
        std::string input;
        std::u32string text;
    };
    // A line break may be written as CR LF, a lone CR or a backslash followed by n, and each
    // becomes one newline. Bytes that form no valid character give one U+FFFD apiece, so a cut
    // sequence of two bytes yields two. The literal after \xFF is split because the hex escape
    // would otherwise swallow the a.
    const Case cases[] = {
        {"سلام", U"سلام"},
        {"می\u200Cروم", U"می\u200Cروم"},
        {"a\r\nb\rc\\nd", U"a\nb\nc\nd"},
        {"\xFF" "a", U"\uFFFD" "a"},
        {"\xC0\xAF", U"\uFFFD\uFFFD"},      // overlong
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // surrogate
        {"\xE2\x82", U"\uFFFD\uFFFD"},      // cut short
        {"\xF0\x9F\x94\xA5", U"\U0001F525"},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.input, kBase).text, c.text) << c.input;
}

}  // namespace
