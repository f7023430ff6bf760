#pragma once
#include <hb.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/TextRequest.h"

namespace engine {

/// One shaped glyph; sizes in pixels, offsets y up as HarfBuzz gives them.
struct ShapedGlyph {
    uint32_t glyphId = 0;
    /// Index of its first character in the whole text.
    uint32_t cluster = 0;
    float advance = 0, offsetX = 0, offsetY = 0;
};

/// A stretch of one embedding level and one script, shaped as a unit. Its glyphs are in
/// visual order (HarfBuzz returns right-to-left runs already reversed).
struct ShapedRun {
    uint32_t start = 0, end = 0;
    int level = 0;
    std::vector<ShapedGlyph> glyphs;
};

/// A paragraph after bidi resolution and shaping, still in logical order: what line breaking
/// measures and what each line is reordered from.
struct ShapedParagraph {
    uint32_t start = 0, end = 0;
    int level = 0;
    std::vector<ShapedRun> runs;
    /// Per character (index - start): whether bidi treats it as whitespace (which takes the
    /// paragraph's level at the end of a line).
    std::vector<bool> whitespace;
    /// Running sum of the advances of the glyphs each character starts; size + 1 entries.
    std::vector<float> penAt;

    /// Width of the characters [from, to).
    float Width(uint32_t from, uint32_t to) const { return penAt[to - start] - penAt[from - start]; }
};

/// FriBiDi resolves each paragraph's embedding levels (brackets included); the paragraph is
/// split into runs of one level and one script, and HarfBuzz shapes each run in the context
/// of the whole paragraph, with the run's direction and the language Persian.
class TextShaper {
public:
    /// Null (logged) when HarfBuzz cannot allocate its buffer.
    static std::unique_ptr<TextShaper> Create();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    /// Shapes text[start, end), which holds no line break.
    ShapedParagraph Shape(const Font& font, std::u32string_view text, uint32_t start, uint32_t end,
                          BaseDirection direction);

private:
    explicit TextShaper(hb_buffer_t* buffer);
    void ShapeRun(const Font& font, std::u32string_view paragraph, uint32_t paragraphStart, ShapedRun& run,
                  hb_script_t script);

    hb_buffer_t* buffer_;
    hb_language_t language_;
};

}  // namespace engine
