#include "platform/text/LineBreaking.h"

namespace engine {
namespace {

bool IsBreakSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x200B; }

// Where a word too long for a line is best cut: after a path's or a name's separators.
bool IsWordSeparator(char32_t c) {
    return c == U'/' || c == U'\\' || c == U'-' || c == U'_' || c == U'.';
}

// Persian letters join: a word of them cut in two would change shape, so it stays whole.
bool HasJoiningLetters(std::u32string_view word) {
    for (const char32_t c : word)
        if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
            return true;
    return false;
}

constexpr float kWidthTolerance = 0.01f;

}  // namespace

std::vector<LineRange> BreakLines(const ShapedParagraph& paragraph, std::u32string_view text, float maxWidth) {
    if (maxWidth <= 0) return {{paragraph.start, paragraph.end}};
    auto fits = [&](uint32_t from, uint32_t to) {
        return paragraph.Width(from, to) <= maxWidth + kWidthTolerance;
    };
    std::vector<LineRange> lines;
    uint32_t lineStart = paragraph.start, lastWordEnd = paragraph.start;
    bool lineHasWord = false;
    for (uint32_t i = paragraph.start; i < paragraph.end;) {
        uint32_t wordStart = i;
        while (wordStart < paragraph.end && IsBreakSpace(text[wordStart])) ++wordStart;
        if (wordStart == paragraph.end) break;
        uint32_t wordEnd = wordStart;
        while (wordEnd < paragraph.end && !IsBreakSpace(text[wordEnd])) ++wordEnd;
        if (lineHasWord && !fits(lineStart, wordEnd)) {
            lines.push_back({lineStart, lastWordEnd});
            lineStart = wordStart;
        }
        // A word wider than a whole line (a file path, a code) is cut where it must be, after
        // its last separator that fits when it has one, so nothing runs past the box.
        const bool mayCut = !HasJoiningLetters(text.substr(wordStart, wordEnd - wordStart));
        while (mayCut && lineStart == wordStart && !fits(lineStart, wordEnd)) {
            uint32_t cut = lineStart + 1;
            while (cut + 1 < wordEnd && fits(lineStart, cut + 1)) ++cut;
            for (uint32_t k = cut; k > lineStart + 1; --k)
                if (IsWordSeparator(text[k - 1])) {
                    cut = k;
                    break;
                }
            lines.push_back({lineStart, cut});
            lineStart = wordStart = cut;
        }
        lineHasWord = true;
        lastWordEnd = wordEnd;
        i = wordEnd;
    }
    lines.push_back({lineStart, paragraph.end});
    return lines;
}

}  // namespace engine
