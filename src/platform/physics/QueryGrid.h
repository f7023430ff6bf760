#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/ColliderShape.h"

namespace engine {

/// A uniform grid over colliders: one per layer for the nearest and within-radius
/// queries, one over all of them for the contact pass.
/// Cells are about as large as the colliders and, where they are sparse, as large as the
/// space each one has, so a query looks at a handful of cells whatever the crowd. It holds
/// indices into a list of shapes that its owner keeps.
class QueryGrid {
public:
    /// Spreads `members` (indices into `shapes`) over the cells; the grid keeps its memory
    /// from build to build.
    void Build(const std::vector<ColliderShape>& shapes, const std::vector<uint32_t>& members);
    bool empty() const { return members_.empty(); }

    /// Calls `visit(index)` for members in cells ever farther from `point`, until
    /// `bound()` (the distance still worth looking at) is closer than the next ring of
    /// cells. A member may be visited more than once.
    template <class Visit, class Bound>
    void VisitNear(Vec2 point, Visit visit, Bound bound) const;
    /// Calls `visit(index)` once for each member whose bounds may meet the square around
    /// `point` with half side `reach`.
    template <class Visit>
    void VisitWithin(Vec2 point, float reach, Visit visit) const;
    /// Calls `visit(a, b)` once for each two members that share a cell (or of which one
    /// covers too many cells to be in any), the earlier member first.
    template <class Visit>
    void VisitPairs(Visit visit) const;

private:
    struct Span {
        int x0, y0, x1, y1;
    };
    int Column(float x) const;
    int Row(float y) const;
    template <class Visit>
    void VisitCell(int x, int y, Visit& visit) const {
        const size_t c = static_cast<size_t>(y) * columns_ + x;
        for (uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i) visit(members_[cellItems_[i]]);
    }

    std::vector<uint32_t> members_;
    std::vector<Span> spans_;  // cells each member covers, by place in members_
    std::vector<uint32_t> large_;  // places of members covering too many cells: visited always
    std::vector<uint32_t> cellStart_;  // places of cell c: cellItems_[cellStart_[c] .. [c + 1])
    std::vector<uint32_t> cellItems_;
    std::vector<uint32_t> fill_;  // write cursors while building
    Vec2 low_;
    float cell_ = 1;
    int columns_ = 0, rows_ = 0;
};

template <class Visit, class Bound>
void QueryGrid::VisitNear(Vec2 point, Visit visit, Bound bound) const {
    if (members_.empty()) return;
    for (uint32_t place : large_) visit(members_[place]);
    // Rings of cells around the point's cell (its nearest cell when outside). Every point of
    // ring k lies at least (k - 1) cells away, also from a point outside the grid.
    const int cx = Column(point.x), cy = Row(point.y);
    const int rings = std::max(columns_, rows_);
    for (int k = 0; k <= rings; ++k) {
        if (k > 0 && static_cast<float>(k - 1) * cell_ > bound()) return;
        const int y0 = std::max(cy - k, 0), y1 = std::min(cy + k, rows_ - 1);
        const int x0 = std::max(cx - k, 0), x1 = std::min(cx + k, columns_ - 1);
        for (int y = y0; y <= y1; ++y) {
            const bool edgeRow = y == cy - k || y == cy + k;
            if (edgeRow) {
                for (int x = x0; x <= x1; ++x) VisitCell(x, y, visit);
            } else {
                if (cx - k >= 0) VisitCell(cx - k, y, visit);
                if (k > 0 && cx + k < columns_) VisitCell(cx + k, y, visit);
            }
        }
    }
}

template <class Visit>
void QueryGrid::VisitWithin(Vec2 point, float reach, Visit visit) const {
    if (members_.empty()) return;
    for (uint32_t place : large_) visit(members_[place]);
    const Span q{Column(point.x - reach), Row(point.y - reach), Column(point.x + reach), Row(point.y + reach)};
    for (int y = q.y0; y <= q.y1; ++y)
        for (int x = q.x0; x <= q.x1; ++x) {
            const size_t c = static_cast<size_t>(y) * columns_ + x;
            for (uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i) {
                // A member covering several cells of the square is taken in the first only.
                const Span& s = spans_[cellItems_[i]];
                if (std::max(s.x0, q.x0) == x && std::max(s.y0, q.y0) == y) visit(members_[cellItems_[i]]);
            }
        }
}

template <class Visit>
void QueryGrid::VisitPairs(Visit visit) const {
    for (size_t c = 0; c + 1 < cellStart_.size(); ++c)
        for (uint32_t a = cellStart_[c]; a < cellStart_[c + 1]; ++a)
            for (uint32_t b = a + 1; b < cellStart_[c + 1]; ++b) {
                const Span& p = spans_[cellItems_[a]];
                const Span& q = spans_[cellItems_[b]];
                // Two members may share several cells: take the pair up in the first only.
                const size_t first = static_cast<size_t>(std::max(p.y0, q.y0)) * columns_ + std::max(p.x0, q.x0);
                if (first == c) visit(members_[cellItems_[a]], members_[cellItems_[b]]);
            }
    const uint32_t n = static_cast<uint32_t>(members_.size());
    for (uint32_t l : large_)
        for (uint32_t place = 0; place < n; ++place) {
            const bool otherLarge = std::binary_search(large_.begin(), large_.end(), place);
            if (place != l && (!otherLarge || place > l)) visit(members_[std::min(l, place)], members_[std::max(l, place)]);
        }
}

}  // namespace engine
