#include "atlas/ShelfPacker.h"

#include <algorithm>
#include <numeric>

namespace tools {
namespace {

int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p *= 2;
    return p;
}

// Rows of `width` pixels; returns the height used, or nullopt when a cell is wider.
std::optional<int> Place(const std::vector<engine::PixelSize>& cells, const std::vector<size_t>& order, int width,
                         std::vector<engine::IntRect>& out) {
    int x = 0, y = 0, rowHeight = 0;
    for (size_t i : order) {
        const auto [w, h] = cells[i];
        if (w > width) return std::nullopt;
        if (x + w > width) {
            y += rowHeight;
            x = 0;
            rowHeight = 0;
        }
        out[i] = {x, y, w, h};
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    return y + rowHeight;
}

}  // namespace

std::optional<PackResult> PackShelves(const std::vector<engine::PixelSize>& cells, int maxSide) {
    if (std::any_of(cells.begin(), cells.end(), [](auto c) { return c.width <= 0 || c.height <= 0; }))
        return std::nullopt;
    std::vector<size_t> order(cells.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Tallest first keeps shelves full; the index breaks ties so the layout is reproducible.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (cells[a].height != cells[b].height) return cells[a].height > cells[b].height;
        return cells[a].width > cells[b].width;
    });
    PackResult result;
    result.cells.resize(cells.size());
    for (int width = 256; width <= maxSide; width *= 2) {
        const auto used = Place(cells, order, width, result.cells);
        if (!used) continue;
        const int height = NextPowerOfTwo(std::max(*used, 1));
        if (height > width && width < maxSide) continue;  // a wider texture stays squarer
        if (height > maxSide) return std::nullopt;
        result.size = {width, height};
        return result;
    }
    return std::nullopt;
}

}  // namespace tools
