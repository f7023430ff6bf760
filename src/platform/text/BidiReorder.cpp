/*
 * Turns one line of a shaped paragraph into glyphs in display order. Runs are clipped to the line
 * and split where its trailing whitespace begins, the pieces are reversed level by level, and each
 * piece then picks its glyphs out of its run by cluster.
 */
#include "platform/text/BidiReorder.h"

#include <algorithm>

namespace engine {
namespace {

// The part [from, to) of a run shown at `level` on this line.
struct Piece {
    int level;
    const ShapedRun* run;
    uint32_t from, to;
};

}  // namespace

std::vector<ShapedGlyph> VisualOrder(const ShapedParagraph& paragraph, LineRange line) {
    // Positions count in the whole text, while the whitespace flags start at the paragraph, hence
    // the subtraction.
    uint32_t trailing = line.end;
    while (trailing > line.start && paragraph.whitespace[trailing - 1 - paragraph.start]) --trailing;

    std::vector<Piece> pieces;
    for (const ShapedRun& run : paragraph.runs) {
        const uint32_t from = std::max(run.start, line.start), to = std::min(run.end, line.end);
        if (from >= to) continue;
        // A run that crosses into the trailing whitespace gives two pieces, the second at the
        // paragraph's level.
        if (from < trailing) pieces.push_back({run.level, &run, from, std::min(to, trailing)});
        if (to > trailing) pieces.push_back({paragraph.level, &run, std::max(from, trailing), to});
    }
    if (pieces.empty()) return {};

    int highest = 0, lowest = 255;
    for (const Piece& p : pieces) {
        highest = std::max(highest, p.level);
        lowest = std::min(lowest, p.level);
    }
    // Rounds up to odd: 0 gives 1, 1 stays, 2 gives 3. Pieces A, B, C, D at levels 0, 1, 2, 1 come
    // out as A, D, C, B.
    const int lowestOdd = lowest | 1;
    for (int level = highest; level >= lowestOdd; --level)
        for (size_t i = 0; i < pieces.size();) {
            if (pieces[i].level < level) {
                ++i;
                continue;
            }
            size_t j = i;
            while (j < pieces.size() && pieces[j].level >= level) ++j;
            std::reverse(pieces.begin() + static_cast<ptrdiff_t>(i), pieces.begin() + static_cast<ptrdiff_t>(j));
            i = j;
        }

    std::vector<ShapedGlyph> glyphs;
    for (const Piece& p : pieces)
        for (const ShapedGlyph& g : p.run->glyphs)
            if (g.cluster >= p.from && g.cluster < p.to) glyphs.push_back(g);
    return glyphs;
}

}  // namespace engine
