/*
 * Finds the visible rest of an area with a sweep from top to bottom. The covers' upper and lower
 * edges cut the area into slabs, and within each slab a pass from left to right collects the gaps
 * between covers. A slab with the same gaps as the one above lengthens its rectangles instead of
 * adding new ones.
 */
#include "platform/render/Uncovered.h"

#include <algorithm>
#include <utility>

namespace engine {

std::vector<IntRect> Uncovered(IntRect area, std::span<const IntRect> covers) {
    const int top = area.y, bottom = area.y + area.h, left = area.x, right = area.x + area.w;
    std::vector<int> edges{top, bottom};
    for (const IntRect& c : covers) {
        if (c.w <= 0 || c.h <= 0) continue;
        // Edges beyond the area land on its own top or bottom, and the duplicates are removed
        // below.
        edges.push_back(std::clamp(c.y, top, bottom));
        edges.push_back(std::clamp(c.y + c.h, top, bottom));
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());

    std::vector<IntRect> out;
    std::vector<std::pair<int, int>> spans, open;  // this slab's covered spans; the last slab's shown ones
    size_t openFrom = 0;                           // where the last slab's rectangles start in `out`
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        const int y0 = edges[e], y1 = edges[e + 1];
        spans.clear();
        // No cover starts or ends inside a slab, so each one either spans its full height or
        // misses it.
        for (const IntRect& c : covers)
            if (c.w > 0 && c.y <= y0 && c.y + c.h >= y1 && c.x < right && c.x + c.w > left)
                spans.push_back({std::max(c.x, left), std::min(c.x + c.w, right)});
        std::sort(spans.begin(), spans.end());
        std::vector<std::pair<int, int>> shown;
        // `x` is the right end of what is covered so far. For an area from 0 to 100 with spans
        // 10-40, 20-30 and 60-80, the gaps are 0-10, 40-60 and 80-100; the max keeps the nested
        // 20-30 from pulling `x` back.
        int x = left;
        for (const auto& [from, to] : spans) {
            if (from > x) shown.push_back({x, from});
            x = std::max(x, to);
        }
        if (x < right) shown.push_back({x, right});
        if (!shown.empty() && shown == open) {
            for (size_t i = openFrom; i < out.size(); ++i) out[i].h += y1 - y0;
            continue;
        }
        // A fully covered slab also passes here and empties `open`, so equal gaps above and below
        // it are not joined.
        openFrom = out.size();
        for (const auto& [from, to] : shown) out.push_back({from, y0, to - from, y1 - y0});
        open = std::move(shown);
    }
    return out;
}

}  // namespace engine
