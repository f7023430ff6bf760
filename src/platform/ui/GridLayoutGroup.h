#pragma once
#include "platform/ui/LayoutGroup.h"

namespace engine {

/// Children in cells of one size, filled in sibling order from `startCorner` along
/// `startAxis`: from UpperRight along rows is the right-to-left reading order.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Arrange(Rect rect) override;
    Vec2 PreferredSize() override;

protected:
    void AddSettings(LayoutKey& key) const override;

private:
    struct Shape {
        int columns = 1, rows = 1;
    };
    /// Columns and rows for `count` children in an inner width.
    Shape ShapeFor(int count, float innerWidth) const;
};

}  // namespace engine
