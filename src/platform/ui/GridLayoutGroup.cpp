/*
 * Places equal cells in a grid and reports the size that grid needs. Arrange and PreferredSize
 * both take their columns and rows from ShapeFor, so measuring and placing follow the same rules.
 * Arrange then aligns the block of used cells and mirrors indices for the start corner.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/LayoutKey.h"
#include "platform/ui/RectTransform.h"

namespace engine {

GridLayoutGroup::Shape GridLayoutGroup::ShapeFor(int count, float innerWidth) const {
    const int n = std::max(count, 1);
    const int fixed = std::max(constraintCount, 1);
    Shape s;
    switch (constraint) {
        case Constraint::FixedColumnCount:
            s.columns = fixed;
            // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
            s.rows = (n + fixed - 1) / fixed;
            break;
        case Constraint::FixedRowCount:
            s.rows = fixed;
            s.columns = (n + fixed - 1) / fixed;
            break;
        case Constraint::Flexible: {
            const float step = cellSize.x + spacing.x;
            // The last column needs no gap, so one spacing is added to the width: 320 with cells
            // of 100 and gaps of 10 gives 330 / 110 = 3. The small addend keeps a rounding error
            // from losing a column that just fits.
            s.columns = step > 0 ? std::max(1, int(std::floor((innerWidth + spacing.x) / step + 1e-4f))) : 1;
            s.columns = std::min(s.columns, n);
            s.rows = (n + s.columns - 1) / s.columns;
            break;
        }
    }
    return s;
}

void GridLayoutGroup::AddSettings(LayoutKey& key) const {
    LayoutGroup::AddSettings(key);
    // A field that affects placing must be added here, or changing it would not change the key.
    key << cellSize << spacing << startCorner << startAxis << constraint << constraintCount;
}

void GridLayoutGroup::Arrange(Rect rect) {
    WatchSettings();
    const auto children = LayoutChildren();
    const Vec2 inner{rect.width - padding.left - padding.right, rect.height - padding.top - padding.bottom};
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    // The shape can have more columns than get filled: 4 children with 3 fixed columns make 2
    // rows, and filling downwards uses only 2 columns.
    const Shape shape = ShapeFor(n, inner.x);
    // The block is as large as the cells in use, so a short last row keeps its alignment.
    const int usedColumns =
        startAxis == Axis::Horizontal ? std::min(shape.columns, n) : (n + shape.rows - 1) / shape.rows;
    const int usedRows =
        startAxis == Axis::Horizontal ? (n + shape.columns - 1) / shape.columns : std::min(shape.rows, n);
    const Vec2 block{usedColumns * cellSize.x + (usedColumns - 1) * spacing.x,
                     usedRows * cellSize.y + (usedRows - 1) * spacing.y};
    // The alignment takes its share of the free space: 400 inside and a block of 320, centred,
    // shift it by 40. A block larger than the space gives a negative shift.
    const Vec2 start{padding.left + (inner.x - block.x) * AlignmentFraction(0),
                     padding.top + (inner.y - block.y) * AlignmentFraction(1)};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int column = startAxis == Axis::Horizontal ? i % shape.columns : i / shape.rows;
        int row = startAxis == Axis::Horizontal ? i / shape.columns : i % shape.rows;
        // Mirroring counts used columns only, so with 3 in use column 0 becomes 2 and the block
        // stays where it was aligned.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        Place(*children[i],
              {start.x + column * (cellSize.x + spacing.x), start.y + row * (cellSize.y + spacing.y)},
              cellSize);
    }
}

Vec2 GridLayoutGroup::PreferredSize() {
    WatchSettings();
    const int n = static_cast<int>(LayoutChildren().size());
    // A flexible grid fits as many columns as its width takes now.
    const Shape s = ShapeFor(n, RectTransform::Of(gameObject()).rect().width - padding.left - padding.right);
    // ShapeFor counts at least one child, so an empty grid is set back to zero here and needs only
    // its padding.
    const int columns = n == 0 ? 0 : s.columns, rows = n == 0 ? 0 : s.rows;
    return {padding.left + padding.right + columns * cellSize.x + std::max(0, columns - 1) * spacing.x,
            padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

}  // namespace engine
