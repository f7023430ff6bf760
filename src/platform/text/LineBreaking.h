#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/text/TextShaper.h"

namespace engine {

/// A line's logical range [start, end) of the whole text.
struct LineRange {
    uint32_t start = 0, end = 0;
    bool operator==(const LineRange&) const = default;
};

/// Greedy breaking of a shaped paragraph at spaces, measured in logical order so it needs no
/// reshaping. Words stay whole unless one without Persian letters (a path, a code) is wider
/// than `maxWidth` on a line of its own: it is then cut, after its last '/', '\\', '-', '_' or '.' that fits,
/// else after the last character that fits (at least one a line). The spaces at a break belong to neither
/// line. `maxWidth` <= 0: one line.
std::vector<LineRange> BreakLines(const ShapedParagraph& paragraph, std::u32string_view text, float maxWidth);

}  // namespace engine
