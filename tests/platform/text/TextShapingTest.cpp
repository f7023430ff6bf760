/*
 * Checks the text system's shaping against HarfBuzz called directly on the same font file.
 * ReferenceShaper turns a string with a given direction and script into glyph ids and advances,
 * and the tests expect the laid-out mesh to hold the same sequence, for single words and for lines
 * of mixed scripts. Further tests look at joining forms around the zero-width non-joiner, and use
 * FreeType outlines to see which digit shapes a font draws.
 */
#include <hb.h>

#include <algorithm>
#include <memory>

#include "TextFixture.h"
#include "presentation/GameFonts.h"

namespace {

// Destroy is part of the type, so the smart pointers below store nothing but the pointer itself.
template <class T, void (*Destroy)(T*)>
struct HbDeleter {
    void operator()(T* p) const { Destroy(p); }
};
using BlobPtr = std::unique_ptr<hb_blob_t, HbDeleter<hb_blob_t, hb_blob_destroy>>;
using FacePtr = std::unique_ptr<hb_face_t, HbDeleter<hb_face_t, hb_face_destroy>>;
using FontPtr = std::unique_ptr<hb_font_t, HbDeleter<hb_font_t, hb_font_destroy>>;
using BufferPtr = std::unique_ptr<hb_buffer_t, HbDeleter<hb_buffer_t, hb_buffer_destroy>>;

// HarfBuzz on its own (its OpenType functions, no FreeType): the reference our pipeline
// must agree with.
class ReferenceShaper {
public:
    // One object serves one font file at one pixel size; a test that varies the size builds a new
    // one.
    ReferenceShaper(const std::filesystem::path& file, int pixelSize)
        : blob_(hb_blob_create_from_file_or_fail(file.c_str())),
          face_(hb_face_create(blob_.get(), 0)),
          font_(hb_font_create(face_.get())) {
        // 64 units to the pixel, so positions come out in 1/64 pixel: a 24 px font has scale 1536.
        // Shape divides by the same 64, and the two must change together.
        hb_font_set_scale(font_.get(), pixelSize * 64, pixelSize * 64);
    }
    // Parallel lists in visual order, left to right; advances are in pixels.
    struct Glyphs {
        std::vector<uint32_t> ids;
        std::vector<float> advances;
    };
    // HarfBuzz returns glyphs from left to right even for right-to-left text, so the first entry
    // for a Persian word belongs to its last letter. Direction and script are set by the caller,
    // not guessed, so the string must be a single run.
    Glyphs Shape(const std::string& utf8, hb_direction_t direction, hb_script_t script) const {
        BufferPtr buffer(hb_buffer_create());
        hb_buffer_add_utf8(buffer.get(), utf8.c_str(), -1, 0, -1);
        hb_buffer_set_direction(buffer.get(), direction);
        hb_buffer_set_script(buffer.get(), script);
        // Fonts may hold language-specific glyph substitutions, so the reference names Persian
        // instead of taking the machine's locale.
        hb_buffer_set_language(buffer.get(), hb_language_from_string("fa", -1));
        hb_shape(font_.get(), buffer.get(), nullptr, 0);
        unsigned n = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer.get(), &n);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer.get(), &n);
        Glyphs out;
        for (unsigned i = 0; i < n; ++i) {
            // After hb_shape this field holds a glyph index in the font, no longer a Unicode
            // value.
            out.ids.push_back(info[i].codepoint);
            out.advances.push_back(static_cast<float>(pos[i].x_advance) / 64.f);
        }
        return out;
    }
    // The glyph the font's character map gives for a lone character, before any joining
    // substitution; 0 when the font has none.
    uint32_t Nominal(char32_t c) const {
        hb_codepoint_t g = 0;
        hb_font_get_nominal_glyph(font_.get(), c, &g);
        return g;
    }

private:
    // Initialised in this order whatever the constructor's list says: the face is made from the
    // blob and the font from the face, so the declarations must not be reordered.
    BlobPtr blob_;
    FacePtr face_;
    FontPtr font_;
};

class TextShapingTest : public TextFixture {
protected:
    // Keeps the order of the mesh's glyphs, which the tests compare directly with HarfBuzz's
    // visual order.
    std::vector<uint32_t> Ids(const engine::TextMesh& mesh) const {
        std::vector<uint32_t> ids;
        for (const auto& g : mesh.glyphs) ids.push_back(g.glyphId);
        return ids;
    }
};

TEST_F(TextShapingTest, PersianWordsShapeExactlyAsHarfBuzzDoes) {
    struct Case {
        const char* text;
        hb_direction_t direction;
        hb_script_t script;
    };
    const Case cases[] = {
        {"سلام", HB_DIRECTION_RTL, HB_SCRIPT_ARABIC},
        {"آهنگر", HB_DIRECTION_RTL, HB_SCRIPT_ARABIC},
        {"نبرد", HB_DIRECTION_RTL, HB_SCRIPT_ARABIC},
        {"می‌خواهم", HB_DIRECTION_RTL, HB_SCRIPT_ARABIC},
        {"Level", HB_DIRECTION_LTR, HB_SCRIPT_LATIN},
    };
    for (int size : {24, 48})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(size) + " px");
            const ReferenceShaper reference(fontPath, size);
            const auto expected = reference.Shape(c.text, c.direction, c.script);
            const auto mesh = text->Layout(Request(c.text, size));
            // Has to be an ASSERT: the loop below indexes the mesh by the reference's count, which
            // is in range only once both lists are known to match.
            ASSERT_EQ(Ids(*mesh), expected.ids);
            for (size_t i = 0; i < expected.advances.size(); ++i)
                EXPECT_NEAR(mesh->glyphs[i].advance, expected.advances[i], 0.05f) << "glyph " << i;
        }
}

// A mixed line is shaped run by run: each run's glyphs equal HarfBuzz's shaping of that run
// alone with its direction and script, and the runs stand in visual order, left to right.
TEST_F(TextShapingTest, MixedLinesShapeRunByRunAsHarfBuzzDoes) {
    struct Run {
        const char* text;
        hb_direction_t direction;
        hb_script_t script;
    };
    struct Case {
        const char* text;
        // Listed from left to right on screen, so for Persian text the run that comes first in the
        // string stands last. Spaces stay in the run that holds them, since they add glyphs too.
        std::vector<Run> visualRuns;
    };
    // The line runs right to left even when it begins with Latin: in the third case "Level 5"
    // comes first in the string yet ends up rightmost.
    const Case cases[] = {
        // Digits after Persian letters belong to the Arabic script run but read left to right.
        {"نبرد 15", {{"15", HB_DIRECTION_LTR, HB_SCRIPT_ARABIC}, {"نبرد ", HB_DIRECTION_RTL, HB_SCRIPT_ARABIC}}},
        {"سطح Level 5", {{"Level 5", HB_DIRECTION_LTR, HB_SCRIPT_LATIN}, {"سطح ", HB_DIRECTION_RTL, HB_SCRIPT_ARABIC}}},
        {"Level 5 سطح", {{" سطح", HB_DIRECTION_RTL, HB_SCRIPT_ARABIC}, {"Level 5", HB_DIRECTION_LTR, HB_SCRIPT_LATIN}}},
        {"سکه 1200 و Gem",
         {{"Gem", HB_DIRECTION_LTR, HB_SCRIPT_LATIN},
          {" و ", HB_DIRECTION_RTL, HB_SCRIPT_ARABIC},
          {"1200", HB_DIRECTION_LTR, HB_SCRIPT_ARABIC},
          {"سکه ", HB_DIRECTION_RTL, HB_SCRIPT_ARABIC}}},
    };
    // The requests below name no size, so this must equal the fixture's default for the advances
    // to agree.
    const ReferenceShaper reference(fontPath, 32);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<uint32_t> expected;
        std::vector<float> advances;
        // Joins the separately shaped runs into one list, to be matched against the glyphs of the
        // whole line.
        for (const Run& run : c.visualRuns) {
            const auto shaped = reference.Shape(run.text, run.direction, run.script);
            expected.insert(expected.end(), shaped.ids.begin(), shaped.ids.end());
            advances.insert(advances.end(), shaped.advances.begin(), shaped.advances.end());
        }
        const auto mesh = text->Layout(Request(c.text));
        ASSERT_EQ(Ids(*mesh), expected);
        for (size_t i = 0; i < advances.size(); ++i) EXPECT_NEAR(mesh->glyphs[i].advance, advances[i], 0.05f) << i;
    }
}

TEST_F(TextShapingTest, LettersJoinAndZeroWidthNonJoinerBreaksTheJoin) {
    const ReferenceShaper reference(fontPath, 32);
    // Joined: the first letter of a word is drawn in its initial form, not the isolated one.
    const auto salam = text->Layout(Request("سلام"));
    EXPECT_EQ(salam->glyphs.back().cluster, 0u);  // first letter is rightmost
    EXPECT_NE(salam->glyphs.back().glyphId, reference.Nominal(U'س'));

    // "می‌خواهم": the non-joiner leaves ی in the form it takes at the end of "می".
    const auto joined = text->Layout(Request("میخواهم"));
    const auto separated = text->Layout(Request("می‌خواهم"));
    const auto alone = text->Layout(Request("می"));
    // Finds a glyph by the character it came from. Clusters count characters, not bytes: ی is the
    // second letter and has cluster 1, although it starts at byte 2 in UTF-8.
    const auto glyphOf = [](const engine::TextMesh& m, uint32_t cluster) {
        for (const auto& g : m.glyphs)
            if (g.cluster == cluster) return g.glyphId;
        // Stands for "not found". If the lookups all failed, the equality below would hold as 0
        // and 0, but the inequality after it would fail.
        return 0u;
    };
    EXPECT_EQ(glyphOf(*separated, 1), glyphOf(*alone, 1));
    EXPECT_NE(glyphOf(*joined, 1), glyphOf(*separated, 1));
}

// The unscaled outline points of a character's glyph.
std::vector<FT_Vector> OutlineOf(FT_Face face, char32_t c) {
    // Unscaled loading gives points in font units, so the 32 px size of the faces has no effect on
    // the comparison. A failed load yields an empty list.
    if (FT_Load_Glyph(face, FT_Get_Char_Index(face, c), FT_LOAD_NO_SCALE) != 0) return {};
    const FT_Outline& o = face->glyph->outline;
    // Copied out because the face has one glyph slot, which the next load overwrites; the tests
    // need two outlines of one face at once.
    return {o.points, o.points + o.n_points};
}

TEST_F(TextShapingTest, FarsiDigitsFontDrawsAsciiDigitsAsPersianDigits) {
    auto& fonts = *text;
    const engine::FontId fd = fonts.LoadFont(GameFonts::File(VazirmatnPackage(), FontWeight::Regular));
    ASSERT_NE(fd, engine::kNoFont);
    FT_Face persian = fonts.GetFont(fd, 32)->Face(), latin = fonts.GetFont(font, 32)->Face();
    const auto same = [](const std::vector<FT_Vector>& a, const std::vector<FT_Vector>& b) {
        // The form with both end iterators also compares lengths, so an outline that merely begins
        // like the other does not count as the same.
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](FT_Vector p, FT_Vector q) { return p.x == q.x && p.y == q.y; });
    };
    for (char32_t d = U'0'; d <= U'9'; ++d) {
        // The Persian digits are consecutive from U+06F0, so '7' maps to U+06F7.
        const char32_t persianDigit = 0x06F0 + (d - U'0');
        EXPECT_TRUE(same(OutlineOf(persian, d), OutlineOf(persian, persianDigit))) << static_cast<char>(d);
        // The counter-check: in the fixture's own font the two digits differ, which shows that the
        // match above comes from the other font and not from the comparison.
        EXPECT_FALSE(same(OutlineOf(latin, d), OutlineOf(latin, persianDigit))) << static_cast<char>(d);
    }
    EXPECT_NE(fonts.LoadFont(GameFonts::File(VazirmatnPackage(), FontWeight::Bold)), engine::kNoFont);
    EXPECT_NE(fonts.LoadFont(GameFonts::File(VazirmatnPackage(), FontWeight::Bold,
                                                   DigitShapes::Latin)),
              engine::kNoFont);
}

}  // namespace
