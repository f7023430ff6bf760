/*
 * Lays a uniform grid over the bounds of the member shapes and files each member under the cells
 * its bounds cover. Build picks a cell size, counts the entries per cell, turns the counts into
 * offsets and then writes the entries, so all cells share one flat array. Members covering too
 * many cells go to a separate list, which the visitors walk besides the cells.
 */
#include "platform/physics/QueryGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
constexpr int kMaxCellsPerMember = 16;
}

int QueryGrid::Column(float x) const {
    const float c = std::floor((x - low_.x) / cell_);
    // Clamped while still a float, since converting a value beyond the range of int is undefined.
    // Points outside the grid land in an edge cell.
    return c <= 0 ? 0 : c >= static_cast<float>(columns_ - 1) ? columns_ - 1 : static_cast<int>(c);
}

int QueryGrid::Row(float y) const {
    const float r = std::floor((y - low_.y) / cell_);
    return r <= 0 ? 0 : r >= static_cast<float>(rows_ - 1) ? rows_ - 1 : static_cast<int>(r);
}

void QueryGrid::Build(const std::vector<ColliderShape>& shapes, const std::vector<uint32_t>& members) {
    members_.assign(members.begin(), members.end());
    spans_.clear();
    large_.clear();
    const size_t n = members_.size();
    if (n == 0) return;
    Vec2 low{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 high{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    float sizes = 0;
    for (uint32_t m : members_) {
        const ColliderShape& s = shapes[m];
        low = {std::min(low.x, s.min.x), std::min(low.y, s.min.y)};
        high = {std::max(high.x, s.max.x), std::max(high.y, s.max.y)};
        sizes += std::max(s.max.x - s.min.x, s.max.y - s.min.y);
    }
    low_ = low;
    const Vec2 extent = high - low;
    const float spacing = std::sqrt(extent.x * extent.y / static_cast<float>(n));
    // The larger of average size and average spacing: 100 colliders of size 1 spread over 50 by 50
    // get cells of 5. The small minimum avoids dividing by zero when all are points at one place.
    cell_ = std::max({sizes / static_cast<float>(n), spacing, 1e-3f});
    auto cellsAlong = [&](float e) { return static_cast<size_t>(e / cell_) + 1; };
    while (cellsAlong(extent.x) * cellsAlong(extent.y) > 4 * n + 16) cell_ *= 2;
    columns_ = static_cast<int>(cellsAlong(extent.x));
    rows_ = static_cast<int>(cellsAlong(extent.y));

    cellStart_.assign(static_cast<size_t>(columns_) * rows_ + 1, 0);
    spans_.reserve(n);
    for (uint32_t place = 0; place < n; ++place) {
        const ColliderShape& s = shapes[members_[place]];
        const Span span{Column(s.min.x), Row(s.min.y), Column(s.max.x), Row(s.max.y)};
        spans_.push_back(span);
        if ((span.x1 - span.x0 + 1) * (span.y1 - span.y0 + 1) > kMaxCellsPerMember) {
            large_.push_back(place);
            continue;
        }
        for (int y = span.y0; y <= span.y1; ++y)
            for (int x = span.x0; x <= span.x1; ++x) ++cellStart_[static_cast<size_t>(y) * columns_ + x + 1];
    }
    // Counts were stored one cell ahead, so the running sum makes them starts: counts 2, 0, 3 are
    // held as 0, 2, 0, 3 and become 0, 2, 2, 5.
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    cellItems_.resize(cellStart_.back());
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    for (uint32_t place = 0, next = 0; place < n; ++place) {
        if (next < large_.size() && large_[next] == place) {
            ++next;
            continue;
        }
        const Span& span = spans_[place];
        for (int y = span.y0; y <= span.y1; ++y)
            for (int x = span.x0; x <= span.x1; ++x) cellItems_[fill_[static_cast<size_t>(y) * columns_ + x]++] = place;
    }
}

}  // namespace engine
