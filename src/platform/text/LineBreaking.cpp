/*
 * Splits a shaped paragraph into lines by adding whole words while the measured width allows it.
 */
#include "platform/text/LineBreaking.h"

namespace engine {
namespace {

bool IsBreakSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x200B; }

constexpr float kWidthTolerance = 0.01f;

}  // namespace

std::vector<LineRange> BreakLines(const ShapedParagraph& paragraph, std::u32string_view text, float maxWidth) {
    if (maxWidth <= 0) return {{paragraph.start, paragraph.end}};
    std::vector<LineRange> lines;
    uint32_t lineStart = paragraph.start, lastWordEnd = paragraph.start;
    bool lineHasWord = false;
    for (uint32_t i = paragraph.start; i < paragraph.end;) {
        uint32_t wordStart = i;
        while (wordStart < paragraph.end && IsBreakSpace(text[wordStart])) ++wordStart;
        if (wordStart == paragraph.end) break;
        uint32_t wordEnd = wordStart;
        while (wordEnd < paragraph.end && !IsBreakSpace(text[wordEnd])) ++wordEnd;
        // Measured from the line start, so inner spaces count. With a limit of 100, a word ending
        // at 104 closes the line at the previous word and starts the next.
        if (lineHasWord && paragraph.Width(lineStart, wordEnd) > maxWidth + kWidthTolerance) {
            lines.push_back({lineStart, lastWordEnd});
            lineStart = wordStart;
        }
        lineHasWord = true;
        lastWordEnd = wordEnd;
        i = wordEnd;
    }
    // The last line runs to the paragraph end, trailing spaces included; an empty paragraph still
    // yields one line.
    lines.push_back({lineStart, paragraph.end});
    return lines;
}

}  // namespace engine
