/*
 * Lays out text through the engine that the fixture loads and checks the resulting mesh: where
 * lines break, how they sit in the box, which size best fit picks, and which colours and layers
 * the quads get. The tests build a request, change a few fields and compare the mesh with values
 * worked out from the box, the font metrics or the logical character indices. Line starts, line
 * ends and glyph clusters all count characters of the mesh's own text, after colour tags are
 * removed.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "TextFixture.h"
#include "support/LogCapture.h"

namespace {

using engine::HAlign;
using engine::TextMesh;
using engine::VAlign;

class TextLayoutTest : public TextFixture {
protected:
    // Long enough to wrap at the widths used below. Some of its words contain a zero-width
    // non-joiner, which is not a place to break.
    static constexpr const char* kSentence =
        "آهنگر پیر هر روز در کارگاه کوچکش شمشیرهای تازه می‌سازد و به جنگجویان شهر می‌فروشد";

    static bool IsSpace(char32_t c) { return c == U' '; }

    // The leftmost and rightmost pixel any quad of the mesh covers.
    static std::pair<float, float> InkSpan(const TextMesh& mesh) {
        // The start values lie far outside any layout, so the first quad replaces both. A mesh
        // without quads gives them back unchanged, with left greater than right.
        float left = 1e9f, right = -1e9f;
        for (const auto& q : mesh.quads) {
            left = std::min(left, q.dest.x);
            right = std::max(right, q.dest.x + q.dest.width);
        }
        return {left, right};
    }
};

TEST_F(TextLayoutTest, WrappedLinesKeepWordsWholeStayInsideTheBoxAndReadRightToLeft) {
    for (float width : {180.f, 260.f, 420.f}) {
        SCOPED_TRACE(width);
        auto request = Request(kSentence, 28);
        request.box = {width, 0};
        const auto mesh = text->Layout(request);
        const std::u32string& t = mesh->text;
        ASSERT_GE(mesh->lines.size(), 2u);
        // Where the next line has to begin. The space at a break belongs to neither line: if one
        // line ends at 5 and character 5 is a space, the next starts at 6.
        uint32_t expectedStart = 0;
        for (size_t i = 0; i < mesh->lines.size(); ++i) {
            const auto& line = mesh->lines[i];
            SCOPED_TRACE(i);
            // Lines follow each other in logical order, split only at spaces.
            while (expectedStart < t.size() && IsSpace(t[expectedStart])) ++expectedStart;
            EXPECT_EQ(line.start, expectedStart);
            // The end is exclusive, so t[line.end] is the first character after the line; the size
            // check comes first because the last line has none.
            EXPECT_TRUE(line.end == t.size() || IsSpace(t[line.end]));
            expectedStart = line.end;
            EXPECT_LE(line.width, width + 0.01f);
            EXPECT_NEAR(line.x + line.width, width, 0.01f);  // right aligned
            // The first logical character of the line is drawn rightmost.
            const auto first = std::max_element(mesh->glyphs.begin() + line.firstGlyph,
                                                mesh->glyphs.begin() + line.firstGlyph + line.glyphCount,
                                                [](const auto& a, const auto& b) { return a.x < b.x; });
            EXPECT_EQ(first->cluster, line.start);
            if (i > 0) {
                EXPECT_GT(line.baseline, mesh->lines[i - 1].baseline);
            }
        }
        // The last line reached the end of the text, so together with the start checks no word was
        // dropped or repeated.
        EXPECT_EQ(expectedStart, t.size());
        const auto [left, right] = InkSpan(*mesh);
        EXPECT_GE(left, -2.f);  // glyph images may overhang their advance by a pixel or so
        EXPECT_LE(right, width + 2.f);
    }
}

TEST_F(TextLayoutTest, AWordWiderThanTheBoxTakesALineOfItsOwnUnbroken) {
    auto request = Request("آهنگر شمشیرسازی‌ها بود", 32);
    request.box = {60, 0};
    const auto mesh = text->Layout(request);
    ASSERT_EQ(mesh->lines.size(), 3u);
    EXPECT_EQ(mesh->lines[1].start, 6u);
    // The first word is characters 0 to 4 and the space is 5. The long word has 12 characters,
    // counting its zero-width non-joiner, so it runs from 6 up to 18, exclusive.
    EXPECT_EQ(mesh->lines[1].end, 18u);
    EXPECT_GT(mesh->lines[1].width, 60.f);
}

// A path or code longer than the box is cut (after a slash where one fits), so nothing of
// it runs past the box; the words around it break at spaces as ever.
TEST_F(TextLayoutTest, ALongPathIsCutAfterItsSlashesToFitTheBox) {
    const std::string path = "/home/player/.local/share/forge/progress-code.txt";
    auto request = Request("پرونده: " + path, 32);
    request.box = {200, 0};
    const auto mesh = text->Layout(request);
    ASSERT_GE(mesh->lines.size(), 3u);
    std::u32string joined;
    for (size_t i = 0; i < mesh->lines.size(); ++i) {
        const engine::TextLine& line = mesh->lines[i];
        EXPECT_LE(line.width, 200.5f) << "line " << i;
        // Joins the lines without putting anything between them, so a character lost or doubled at
        // a cut would show in the comparison.
        joined += mesh->text.substr(line.start, line.end - line.start);
    }
    // The label has lost its space because the line breaks there, which also puts the path at the
    // start of a line. The path is plain ASCII, so its bytes convert one to one to UTF-32.
    EXPECT_EQ(joined, U"پرونده:" + std::u32string(path.begin(), path.end())) << "every character kept, once";
    const engine::TextLine& second = mesh->lines[1];
    EXPECT_EQ(mesh->text[second.end - 1], U'/') << "cut after a slash";

    // 52 letters with no space or slash, so there is no preferred place to cut.
    auto code = Request("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWXYZ", 32);
    code.box = {150, 0};
    const auto cut = text->Layout(code);
    ASSERT_GE(cut->lines.size(), 3u) << "no separator: cut after the last letter that fits";
    for (const engine::TextLine& line : cut->lines) EXPECT_LE(line.width, 150.5f);
}

TEST_F(TextLayoutTest, LinesAreAlignedInsideTheBox) {
    const engine::Vec2 box{400, 300};
    const auto* font32 = text->GetFont(font, 32);
    struct Case {
        HAlign h;
        VAlign v;
    };
    for (const Case c : {Case{HAlign::Left, VAlign::Top}, Case{HAlign::Center, VAlign::Middle},
                         Case{HAlign::Right, VAlign::Bottom}, Case{HAlign::Right, VAlign::Top}}) {
        // Names the case in a failure message by one number: horizontal value times ten plus
        // vertical value.
        SCOPED_TRACE(static_cast<int>(c.h) * 10 + static_cast<int>(c.v));
        auto request = Request("سلام دنیا\nLevel 12 آماده", 32);
        request.box = box;
        request.hAlign = c.h;
        request.vAlign = c.v;
        request.lineSpacing = 1.5f;
        const auto mesh = text->Layout(request);
        ASSERT_EQ(mesh->lines.size(), 2u);
        for (const auto& line : mesh->lines) {
            const float expected = c.h == HAlign::Left     ? 0.f
                                   : c.h == HAlign::Center ? (box.x - line.width) / 2
                                                           : box.x - line.width;
            EXPECT_NEAR(line.x, expected, 0.01f);
        }
        const float advance = mesh->lines[1].baseline - mesh->lines[0].baseline;
        EXPECT_NEAR(advance, font32->LineHeight() * 1.5f, 0.01f);
        // y grows downwards and the descender is negative, so subtracting it gives an edge below
        // the baseline. The block measures ascender minus descender plus one advance: line spacing
        // adds room between the lines, not above the first or below the last.
        const float top = mesh->lines[0].baseline - font32->Ascender();
        const float bottom = mesh->lines[1].baseline - font32->Descender();
        EXPECT_NEAR(bottom - top, mesh->size.y, 0.01f);
        // A block 120 high in the box of 300 has its top at 0, 90 or 180.
        const float expectedTop = c.v == VAlign::Top      ? 0.f
                                  : c.v == VAlign::Middle ? (box.y - mesh->size.y) / 2
                                                          : box.y - mesh->size.y;
        EXPECT_NEAR(top, expectedTop, 0.01f);
    }
}

TEST_F(TextLayoutTest, WithoutWrappingOnlyLineBreaksStartLines) {
    auto request = Request(kSentence, 28);
    request.box = {200, 50};
    request.wrap = false;
    request.hAlign = HAlign::Center;
    const auto mesh = text->Layout(request);
    ASSERT_EQ(mesh->lines.size(), 1u);
    EXPECT_GT(mesh->lines[0].width, 200.f);
    EXPECT_NEAR(mesh->lines[0].x, (200 - mesh->lines[0].width) / 2, 0.01f);  // overflows both sides
    request.text = "آهن\nسنگ";
    EXPECT_EQ(text->Layout(request)->lines.size(), 2u);
}

TEST_F(TextLayoutTest, BestFitTakesTheLargestSizeThatFitsTheBox) {
    struct Case {
        const char* text;
        engine::Vec2 box;
        bool wrap;
    };
    const Case cases[] = {
        {"شمشیر افسانه‌ای", {150, 0}, false},             // width decides
        {kSentence, {300, 120}, true},                     // wrapped lines, height decides
        {"سطح 12 از 30\nنبرد بعدی", {500, 70}, false},  // two paragraphs in a short box
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // With best fit on, 60 is the upper limit of the search and minPixelSize the lower one.
        auto request = Request(c.text, 60);
        request.box = c.box;
        request.wrap = c.wrap;
        request.bestFit = true;
        request.minPixelSize = 8;
        const auto fitted = text->Layout(request);
        // Strictly between the limits, so the box decided the size and neither limit did. It also
        // means that one pixel more was still allowed, which the comparison below depends on.
        ASSERT_LT(fitted->pixelSize, 60);
        ASSERT_GT(fitted->pixelSize, 8);
        EXPECT_LE(fitted->size.x, c.box.x + 0.01f);
        // A box height of 0 sets no limit, as in the first case, so there is nothing to compare.
        if (c.box.y > 0) {
            EXPECT_LE(fitted->size.y, c.box.y + 0.01f);
        }
        for (const auto& line : fitted->lines) EXPECT_LE(line.x + line.width, c.box.x + 0.01f);

        // One pixel larger no longer fits.
        auto larger = request;
        // Without best fit the layout uses exactly the size asked for, even if it overflows.
        larger.bestFit = false;
        larger.pixelSize = fitted->pixelSize + 1;
        const auto big = text->Layout(larger);
        // Too wide or too high is enough. The tolerance is the one used above, so a size cannot
        // count as fitting in one check and as too large in the other.
        EXPECT_TRUE(big->size.x > c.box.x + 0.01f || (c.box.y > 0 && big->size.y > c.box.y + 0.01f));
    }

    // Text that fits keeps its size; text that never fits stops at the smallest size.
    auto fits = Request("آهن", 40);
    fits.box = {300, 100};
    fits.bestFit = true;
    EXPECT_EQ(text->Layout(fits)->pixelSize, 40);
    auto never = Request(kSentence, 40);
    never.box = {20, 10};
    never.bestFit = true;
    never.minPixelSize = 12;
    // The text still overflows the box at 12; the minimum wins over fitting.
    EXPECT_EQ(text->Layout(never)->pixelSize, 12);
}

TEST_F(TextLayoutTest, ColourSpansReachTheGlyphsOfTheirCharacters) {
    const engine::Color base{0.5f, 0.5f, 0.5f, 1};
    // The doubled backslash puts a backslash and the letter n in the string, not a line break. The
    // layout turns the two into a single break, character 8.
    auto request = Request("<color=#FF0000>مردی!!!</color> \\n <color=#FFFFFF>باید</color> 12<color=green> + 3</color>");
    request.color = base;
    request.style = engine::TextStyle::BlackOutlineShadow(32);
    const auto mesh = text->Layout(request);
    // Logical characters: "مردی!!!" 0-6, " " 7, "\n" 8, " " 9, "باید" 10-13, " 12" 14-16, " + 3" 17-20.
    ASSERT_EQ(mesh->text.size(), 21u);
    // Repeats the expected colouring by character index. Indices 7 to 9 and 14 to 16 lie outside
    // the tags and fall through to the base colour. Named green is the web colour with 128 of 255,
    // not full green.
    const auto expected = [&](uint32_t cluster) {
        if (cluster <= 6) return engine::Color{1, 0, 0, 1};
        if (cluster >= 10 && cluster <= 13) return engine::Color{1, 1, 1, 1};
        if (cluster >= 17) return engine::Color{0, 128 / 255.f, 0, 1};
        return base;
    };
    ASSERT_EQ(mesh->lines.size(), 2u);
    for (const auto& g : mesh->glyphs) EXPECT_EQ(g.color, expected(g.cluster)) << "cluster " << g.cluster;
    size_t fills = 0;
    for (const auto& q : mesh->quads) {
        // A quad knows only its glyph's index; the glyph leads back to the character and so to the
        // expected colour.
        const auto& g = mesh->glyphs[q.glyph];
        if (q.layer == engine::QuadLayer::Fill) {
            ++fills;
            EXPECT_EQ(q.color, expected(g.cluster));
        } else if (q.layer == engine::QuadLayer::Outline) {
            EXPECT_EQ(q.color, engine::Color::Black());  // outlines keep their colour whatever the tag
        }
    }
    // Guards the loop above, which would pass without checking any colour if the mesh had no fill
    // quads.
    EXPECT_GE(fills, 14u);  // every visible character has a fill; spaces have none
}

TEST_F(TextLayoutTest, QuadsComeInShadowOutlineFillOrderAndTheStyleLooksAsNamed) {
    auto request = Request("آهنگر", 40);
    request.style = engine::TextStyle::BlackOutlineShadow(40);
    const auto mesh = text->Layout(request);
    ASSERT_FALSE(mesh->quads.empty());
    // Compares the layer values themselves, so it relies on the enum listing Shadow before Outline
    // before Fill. Drawn in this order, the fill of one glyph is not covered by the outline of its
    // neighbour.
    EXPECT_TRUE(std::is_sorted(mesh->quads.begin(), mesh->quads.end(),
                               [](const auto& a, const auto& b) { return a.layer < b.layer; }));
    const auto count = [&](engine::QuadLayer layer) {
        return std::count_if(mesh->quads.begin(), mesh->quads.end(), [&](const auto& q) { return q.layer == layer; });
    };
    EXPECT_EQ(count(engine::QuadLayer::Shadow), count(engine::QuadLayer::Fill));
    EXPECT_EQ(count(engine::QuadLayer::Outline), count(engine::QuadLayer::Fill));
    // The outline image is larger than the fill of the same glyph, and the shadow is offset.
    const auto& fill = mesh->quads[static_cast<size_t>(2 * count(engine::QuadLayer::Fill))];
    const auto& outline = mesh->quads[static_cast<size_t>(count(engine::QuadLayer::Fill))];
    const auto& shadow = mesh->quads[0];
    ASSERT_EQ(fill.glyph, outline.glyph);
    EXPECT_GT(outline.dest.width, fill.dest.width);
    // Measured against the outline rather than the fill, whose smaller image has a different left
    // edge.
    EXPECT_EQ(shadow.dest.x - outline.dest.x, request.style.shadowOffset.x);
    EXPECT_EQ(shadow.dest.y - outline.dest.y, request.style.shadowOffset.y);

    request.style = engine::TextStyle::PlainBlack();
    for (const auto& q : text->Layout(request)->quads) {
        EXPECT_EQ(q.layer, engine::QuadLayer::Fill);
        EXPECT_EQ(q.color, engine::Color::Black());
    }
}

TEST_F(TextLayoutTest, BadRequestsGiveEmptyOrClampedLayoutsWithoutCrashing) {
    LogCapture log;
    auto unknown = Request("سلام");
    unknown.font = 99;
    const auto none = text->Layout(unknown);
    EXPECT_TRUE(none->glyphs.empty());
    EXPECT_FALSE(log.lines.empty());

    // An empty text has no line at all, whereas an empty paragraph inside a text does take one.
    EXPECT_TRUE(text->Layout(Request(""))->lines.empty());
    // Several bad inputs at once: bytes that are not valid UTF-8, a colour tag without a value,
    // size 0, a negative box and spacing, and a negative minimum size.
    auto odd = Request("سلام\xFF\xFE<color=>\n\n", 0);
    odd.box = {-5, -5};
    odd.lineSpacing = -2;
    odd.bestFit = true;
    odd.minPixelSize = -3;
    const auto clamped = text->Layout(odd);
    // Neither the size 0 nor the minimum of -3 gets through; 1 is the floor.
    EXPECT_EQ(clamped->pixelSize, 1);
    // The word, the empty paragraph between the two breaks, and the empty line that the last break
    // opens.
    EXPECT_EQ(clamped->lines.size(), 3u);
    auto huge = Request("آ", 100000);
    // The upper end is clamped too: an enormous size becomes the largest one the font cache
    // allows.
    EXPECT_EQ(text->Layout(huge)->pixelSize, engine::FontCache::kMaxPixelSize);
}

}  // namespace
