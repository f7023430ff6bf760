#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class RectTransform;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Base of the components that place their children: the active children with a
/// rectangle, in sibling order, inside the own rectangle less the padding, the block of
/// them aligned by `childAlignment`. The UI pass arranges every frame before it draws or
/// casts pointer rays, so a new child or a changed sibling order shows at once.
class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children inside `rect` (the own rectangle, local space).
    virtual void Arrange(Rect rect) = 0;
    /// The size the children need, padding included, in canvas units.
    virtual Vec2 PreferredSize() = 0;

    /// The children it places, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    /// 0, 0.5 or 1 along an axis (0 = x from the left, 1 = y from the top).
    float AlignmentFraction(int axis) const;
    /// Puts a child's top-left corner `offset` from the own top-left corner (x right, y
    /// down) with `size`, anchoring it at the top-left.
    static void Place(RectTransform& child, Vec2 offset, Vec2 size);
    /// A child's preferred size along an axis: a label's text size, otherwise its size now.
    static float PreferredOf(RectTransform& child, int axis);
};

}  // namespace engine
