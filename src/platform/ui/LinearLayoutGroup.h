#pragma once
#include "platform/ui/LayoutGroup.h"

namespace engine {

/// Children in one row or column, `spacing` apart, in sibling order (reversed with
/// `reverseArrangement`, which gives a right-to-left row). A child keeps its own size
/// unless the group controls it: across the line it then fills the inner size, along the
/// line it takes its preferred size.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool reverseArrangement = false;

    void Arrange(Rect rect) override;
    Vec2 PreferredSize() override;
    bool MeasuresHeightOfChildren() const override { return axis_ == 1 && childControlHeight; }

protected:
    explicit LinearLayoutGroup(int axis) : axis_(axis) {}
    void AddSettings(LayoutKey& key) const override;

private:
    Vec2 ChildSize(RectTransform& child, Vec2 inner) const;

    int axis_;  // 0: a row, 1: a column
};

/// A column, top to bottom in sibling order.
class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(1) {}
};

/// A row, left to right in sibling order (right to left with `reverseArrangement`).
class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(0) {}
};

}  // namespace engine
