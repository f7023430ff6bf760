/*
 * Lines children up along one axis in two steps: sizes are gathered first, because the total
 * length decides where an aligned line starts, then a cursor advances past each child as it is
 * placed. PreferredSize runs the same sum without placing anything and adds the padding.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "platform/ui/LayoutKey.h"
#include "platform/ui/RectTransform.h"

namespace engine {

Vec2 LinearLayoutGroup::ChildSize(RectTransform& child, Vec2 inner) const {
    Vec2 size = child.size();
    const bool controlX = childControlWidth, controlY = childControlHeight;
    if (controlX) size.x = axis_ == 0 ? PreferredOf(child, 0) : inner.x;
    if (controlY) size.y = axis_ == 1 ? PreferredOf(child, 1) : inner.y;
    return size;
}

void LinearLayoutGroup::AddSettings(LayoutKey& key) const {
    // A new field that affects the arrangement has to join the key here, or changing it would
    // leave the key as it was.
    LayoutGroup::AddSettings(key);
    key << spacing << childControlWidth << childControlHeight << reverseArrangement;
}

void LinearLayoutGroup::Arrange(Rect rect) {
    WatchSettings();
    auto children = LayoutChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    const Vec2 inner{rect.width - padding.left - padding.right, rect.height - padding.top - padding.bottom};
    std::vector<Vec2> sizes;
    sizes.reserve(children.size());
    float length = 0;
    for (RectTransform* c : children) {
        sizes.push_back(ChildSize(*c, inner));
        length += axis_ == 0 ? sizes.back().x : sizes.back().y;
    }
    // Gaps lie only between children, so three children have two. The empty check matters because
    // size() - 1 is unsigned and would wrap around.
    if (!children.empty()) length += spacing * float(children.size() - 1);

    const float innerAlong = axis_ == 0 ? inner.x : inner.y;
    // With 300 inside, a length of 200 and a fraction of 0.5 the line starts at 50. A line longer
    // than the inner size gets a negative start and then sticks out at both ends.
    float along = (innerAlong - length) * AlignmentFraction(axis_);
    for (size_t i = 0; i < children.size(); ++i) {
        const Vec2 s = sizes[i];
        Vec2 offset;
        if (axis_ == 0) {
            offset = {padding.left + along, padding.top + (inner.y - s.y) * AlignmentFraction(1)};
            along += s.x + spacing;
        } else {
            offset = {padding.left + (inner.x - s.x) * AlignmentFraction(0), padding.top + along};
            along += s.y + spacing;
        }
        Place(*children[i], offset, s);
    }
}

Vec2 LinearLayoutGroup::PreferredSize() {
    WatchSettings();
    const auto children = LayoutChildren();
    float along = 0, across = 0;
    for (RectTransform* c : children) {
        // Across the line the child's present size counts even when the group controls it, since
        // the size to fill comes from a rectangle this method is not given.
        const Vec2 s{childControlWidth && axis_ == 0 ? PreferredOf(*c, 0) : c->size().x,
                     childControlHeight && axis_ == 1 ? PreferredOf(*c, 1) : c->size().y};
        along += axis_ == 0 ? s.x : s.y;
        across = std::max(across, axis_ == 0 ? s.y : s.x);
    }
    if (!children.empty()) along += spacing * float(children.size() - 1);
    const float padX = padding.left + padding.right, padY = padding.top + padding.bottom;
    return axis_ == 0 ? Vec2{along + padX, across + padY} : Vec2{across + padX, along + padY};
}

}  // namespace engine
