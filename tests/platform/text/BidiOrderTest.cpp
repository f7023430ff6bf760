#include "TextFixture.h"

namespace {

using engine::BaseDirection;

class BidiOrderTest : public TextFixture {};

// Visual order, left to right, as logical character indices. A Persian reader meets the
// first logical word at the right; numbers and Latin read left to right inside themselves.
TEST_F(BidiOrderTest, MixedLinesComeOutInTheOrderAReaderExpects) {
    struct Case {
        const char* text;
        BaseDirection direction;
        std::vector<uint32_t> visual;
    };
    const Case cases[] = {
        // Digits after Persian letters are Arabic numbers: the hyphen between them is a
        // neutral, so the reader meets 3 before 1 reading right to left.
        {"نبرد 3-1", BaseDirection::RightToLeft, {7, 6, 5, 4, 3, 2, 1, 0}},
        {"نبرد 15", BaseDirection::RightToLeft, {5, 6, 4, 3, 2, 1, 0}},
        {"نبرد 120 سطح 4", BaseDirection::RightToLeft, {13, 12, 11, 10, 9, 8, 5, 6, 7, 4, 3, 2, 1, 0}},
        {"سطح Level 5", BaseDirection::RightToLeft, {4, 5, 6, 7, 8, 9, 10, 3, 2, 1, 0}},
        // After Persian letters the percent sign stays outside the number: "(%15+)".
        {"خسارت (+15%)", BaseDirection::RightToLeft, {11, 10, 8, 9, 7, 6, 5, 4, 3, 2, 1, 0}},
        {"5 سکه", BaseDirection::RightToLeft, {4, 3, 2, 1, 0}},
        {"Level 5", BaseDirection::RightToLeft, {0, 1, 2, 3, 4, 5, 6}},
        {" نبرد ", BaseDirection::RightToLeft, {5, 4, 3, 2, 1, 0}},
        {"Level سطح", BaseDirection::RightToLeft, {8, 7, 6, 5, 0, 1, 2, 3, 4}},
        {"Level سطح", BaseDirection::LeftToRight, {0, 1, 2, 3, 4, 5, 8, 7, 6}},
        {"Level سطح", BaseDirection::Auto, {0, 1, 2, 3, 4, 5, 8, 7, 6}},
        {"سطح Level", BaseDirection::Auto, {4, 5, 6, 7, 8, 3, 2, 1, 0}},
        // Punctuation at the end of a right-to-left line stands at its left end, also after
        // a Latin word; the Persian comma and question mark keep their logical places.
        {"سلام!", BaseDirection::RightToLeft, {4, 3, 1, 0}},  // lam and alef are one ligature
        {"Level 5!", BaseDirection::RightToLeft, {7, 0, 1, 2, 3, 4, 5, 6}},
        {"آهن، سنگ", BaseDirection::RightToLeft, {7, 6, 5, 4, 3, 2, 1, 0}},
        {"چند سکه؟ 20", BaseDirection::RightToLeft, {9, 10, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        // A countdown in logical order (minutes, then seconds) reads so in a right-to-left
        // line: the colon between digits joins them into one left-to-right number.
        {"00:28", BaseDirection::RightToLeft, {0, 1, 2, 3, 4}},
        {"ارتقا 01:00:05", BaseDirection::RightToLeft, {6, 7, 8, 9, 10, 11, 12, 13, 5, 4, 3, 2, 1, 0}},
        // No strong letter: Auto falls back to right-to-left, the brackets mirror and the
        // number stays left to right, so it still reads "(15)".
        {"(15)", BaseDirection::Auto, {3, 1, 2, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto request = Request(c.text);
        request.direction = c.direction;
        const auto mesh = text->Layout(request);
        ASSERT_EQ(mesh->lines.size(), 1u);
        EXPECT_EQ(VisualClusters(*mesh), c.visual);
    }
}

TEST_F(BidiOrderTest, BracketsInRightToLeftTextAreMirrored) {
    // In "خسارت (+15%)" the logical ")" is drawn leftmost as "(" and the logical "(" as ")".
    const auto mesh = text->Layout(Request("خسارت (+15%)"));
    auto ltr = Request("()");
    ltr.direction = BaseDirection::LeftToRight;
    const auto parens = text->Layout(ltr);  // left to right: unmirrored
    ASSERT_EQ(VisualClusters(*parens), (std::vector<uint32_t>{0, 1}));
    const uint32_t open = parens->glyphs[0].glyphId, close = parens->glyphs[1].glyphId;
    ASSERT_NE(open, close);
    EXPECT_EQ(mesh->glyphs.front().cluster, 11u);
    EXPECT_EQ(mesh->glyphs.front().glyphId, open);
    EXPECT_EQ(mesh->glyphs[5].cluster, 6u);
    EXPECT_EQ(mesh->glyphs[5].glyphId, close);
}

TEST_F(BidiOrderTest, EachLineBreakStartsAParagraphOfItsOwn) {
    auto request = Request("نبرد\nLevel 2");
    const auto mesh = text->Layout(request);
    ASSERT_EQ(mesh->lines.size(), 2u);
    EXPECT_EQ(VisualClusters(*mesh, 0), (std::vector<uint32_t>{3, 2, 1, 0}));
    EXPECT_EQ(VisualClusters(*mesh, 1), (std::vector<uint32_t>{5, 6, 7, 8, 9, 10, 11}));
    EXPECT_GT(mesh->lines[1].baseline, mesh->lines[0].baseline);
    // Right aligned: both lines end at the right edge of the text.
    for (const auto& line : mesh->lines) EXPECT_FLOAT_EQ(line.x + line.width, mesh->size.x);

    // An empty paragraph still takes a line; a break at the end opens an empty last line.
    const auto gaps = text->Layout(Request("a\n\nb\n"));
    ASSERT_EQ(gaps->lines.size(), 4u);
    EXPECT_EQ(gaps->lines[1].glyphCount, 0u);
    EXPECT_EQ(gaps->lines[3].glyphCount, 0u);
    EXPECT_NEAR(gaps->lines[3].baseline - gaps->lines[0].baseline,
                3 * text->GetFont(font, 32)->LineHeight(), 0.01f);
}

}  // namespace
