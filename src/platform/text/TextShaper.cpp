/*
 * Shapes one paragraph at a time with FriBidi and HarfBuzz. Shape finds an embedding level and a
 * script for each character, cuts the paragraph into runs where either changes, and has ShapeRun
 * turn each run into glyphs. It then sums the advances into pen positions that line breaking can
 * measure with. One HarfBuzz buffer is reused for all runs, so a shaper must not be used from two
 * threads at once.
 */
#include "platform/text/TextShaper.h"

#include <fribidi.h>

#include "platform/core/Log.h"

namespace engine {
namespace {

bool IsRealScript(hb_script_t s) {
    return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN;
}

// Scripts per character, with neutral characters (spaces, digits, punctuation, marks)
// taking the script before them, or after them at the start.
std::vector<hb_script_t> ResolveScripts(std::u32string_view text) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(text.size(), HB_SCRIPT_COMMON);
    hb_script_t last = HB_SCRIPT_COMMON;
    // First pass: each character takes the latest real script seen, which leaves only the
    // characters before the first real one unresolved.
    for (size_t i = 0; i < text.size(); ++i) {
        const hb_script_t s = hb_unicode_script(unicode, text[i]);
        if (IsRealScript(s)) last = s;
        scripts[i] = last;
    }
    // Second pass: the unresolved start takes the first real script, so in "12 ab" the digits and
    // the space become Latin. Text without a real script stays common.
    for (size_t i = 0; i < text.size() && !IsRealScript(scripts[i]); ++i) {
        size_t next = i;
        while (next < text.size() && !IsRealScript(scripts[next])) ++next;
        if (next == text.size()) break;
        for (size_t k = i; k < next; ++k) scripts[k] = scripts[next];
    }
    return scripts;
}

FriBidiParType ToFriBidi(BaseDirection direction) {
    switch (direction) {
        case BaseDirection::LeftToRight: return FRIBIDI_PAR_LTR;
        // The weak right-to-left type lets FriBidi look for a first strong letter and use
        // right-to-left if it finds none.
        case BaseDirection::Auto: return FRIBIDI_PAR_WRTL;
        case BaseDirection::RightToLeft: break;
    }
    return FRIBIDI_PAR_RTL;
}

}  // namespace

std::unique_ptr<TextShaper> TextShaper::Create() {
    hb_buffer_t* buffer = hb_buffer_create();
    // HarfBuzz reports a failed allocation through an inert buffer rather than null, so the result
    // has to be asked for explicitly.
    if (!hb_buffer_allocation_successful(buffer)) {
        hb_buffer_destroy(buffer);
        Log::Error("TextShaper: cannot allocate a HarfBuzz buffer");
        return nullptr;
    }
    return std::unique_ptr<TextShaper>(new TextShaper(buffer));
}

// The language is fixed to Persian for every run, whatever the script, so language-specific glyph
// forms in a font follow Persian.
TextShaper::TextShaper(hb_buffer_t* buffer) : buffer_(buffer), language_(hb_language_from_string("fa", -1)) {}

TextShaper::~TextShaper() { hb_buffer_destroy(buffer_); }

ShapedParagraph TextShaper::Shape(const Font& font, std::u32string_view text, uint32_t start, uint32_t end,
                                  BaseDirection direction) {
    ShapedParagraph out;
    out.start = start;
    out.end = end;
    const std::u32string_view paragraph = text.substr(start, end - start);
    const auto n = static_cast<FriBidiStrIndex>(paragraph.size());
    out.whitespace.assign(paragraph.size(), false);
    // One entry more than there are characters, so the position after the last one exists too; an
    // empty paragraph has the single entry 0.
    out.penAt.assign(paragraph.size() + 1, 0.f);

    FriBidiParType base = ToFriBidi(direction);
    std::vector<FriBidiLevel> levels(paragraph.size(), 0);
    if (n > 0) {
        const auto* chars = reinterpret_cast<const FriBidiChar*>(paragraph.data());
        std::vector<FriBidiCharType> types(paragraph.size());
        std::vector<FriBidiBracketType> brackets(paragraph.size());
        fribidi_get_bidi_types(chars, n, types.data());
        fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
        // Returns 0 on failure. On success base is overwritten with the direction found, which is
        // why the paragraph level is read from it only afterwards.
        if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) {
            Log::Warning("TextShaper: bidi resolution failed; paragraph kept in logical order");
            levels.assign(paragraph.size(), FRIBIDI_DIR_TO_LEVEL(base));
        }
        for (size_t i = 0; i < paragraph.size(); ++i) out.whitespace[i] = FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(types[i]);
    }
    out.level = FRIBIDI_DIR_TO_LEVEL(base);

    const std::vector<hb_script_t> scripts = ResolveScripts(paragraph);
    std::vector<float> advances(paragraph.size(), 0.f);
    for (size_t i = 0; i < paragraph.size();) {
        size_t runEnd = i + 1;
        while (runEnd < paragraph.size() && levels[runEnd] == levels[i] && scripts[runEnd] == scripts[i]) ++runEnd;
        ShapedRun run;
        run.start = start + static_cast<uint32_t>(i);
        run.end = start + static_cast<uint32_t>(runEnd);
        run.level = levels[i];
        ShapeRun(font, paragraph, start, run, scripts[i]);
        // Glyphs that share a cluster add up on its first character. A ligature of two characters
        // with advance 12 gives advances 12 and 0, hence pen positions 0, 12, 12. Clusters index
        // the whole text, so start is taken off.
        for (const ShapedGlyph& g : run.glyphs) advances[g.cluster - start] += g.advance;
        out.runs.push_back(std::move(run));
        i = runEnd;
    }
    // Running sum in logical order, so the width of a range is the difference of two entries,
    // whatever its direction.
    for (size_t i = 0; i < advances.size(); ++i) out.penAt[i + 1] = out.penAt[i] + advances[i];
    return out;
}

void TextShaper::ShapeRun(const Font& font, std::u32string_view paragraph, uint32_t paragraphStart, ShapedRun& run,
                          hb_script_t script) {
    // Clearing also resets direction, script and language, so they are set again for each run
    // before shaping.
    hb_buffer_clear_contents(buffer_);
    // The whole paragraph goes in as context, so letters join across run boundaries.
    hb_buffer_add_utf32(buffer_, reinterpret_cast<const uint32_t*>(paragraph.data()),
                        static_cast<int>(paragraph.size()), run.start - paragraphStart,
                        static_cast<int>(run.end - run.start));
    // Odd embedding levels are right-to-left, even ones left-to-right.
    hb_buffer_set_direction(buffer_, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, script);
    hb_buffer_set_language(buffer_, language_);
    hb_shape(font.Shaper(), buffer_, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, &count);
    run.glyphs.resize(count);
    // The arrays belong to the buffer and are gone once the next run clears it, so the values are
    // copied. After shaping, codepoint holds a glyph index. Clusters count from the start of the
    // paragraph passed in and are moved to whole-text indices. Positions are in 1/64 pixel: 640
    // becomes 10.
    for (unsigned k = 0; k < count; ++k)
        run.glyphs[k] = {.glyphId = infos[k].codepoint,
                         .cluster = paragraphStart + infos[k].cluster,
                         .advance = static_cast<float>(positions[k].x_advance) / 64.f,
                         .offsetX = static_cast<float>(positions[k].x_offset) / 64.f,
                         .offsetY = static_cast<float>(positions[k].y_offset) / 64.f};
}

}  // namespace engine
