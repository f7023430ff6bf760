#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class LayoutKey;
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
/// them aligned by `childAlignment`. The UI pass arranges again, before it draws or casts
/// pointer rays, whenever the group's settings, its rectangle or its children changed, so
/// a new child or a changed sibling order shows at once.
class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// Places the children inside `rect` (the own rectangle, local space).
    virtual void Arrange(Rect rect) = 0;
    /// The size the children need, padding included, in canvas units.
    virtual Vec2 PreferredSize() = 0;

    /// It sizes a child by the child's preferred height, which a wrapped label takes from its width.
    virtual bool MeasuresHeightOfChildren() const { return false; }

    /// The children it places, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;

protected:
    /// Adds every setting the placing reads (the base adds its own first).
    virtual void AddSettings(LayoutKey& key) const;
    /// Has the UI pass compare the settings each pass (the placing calls it).
    void WatchSettings();
    /// 0, 0.5 or 1 along an axis (0 = x from the left, 1 = y from the top).
    float AlignmentFraction(int axis) const;
    /// Puts a child's top-left corner `offset` from the own top-left corner (x right, y
    /// down) with `size`, anchoring it at the top-left.
    static void Place(RectTransform& child, Vec2 offset, Vec2 size);
    /// A child's preferred size along an axis: a label's text size, otherwise its size now.
    static float PreferredOf(RectTransform& child, int axis);

private:
    static uint64_t SettingsKey(const Component& group);
    bool watched_ = false;
};

}  // namespace engine
