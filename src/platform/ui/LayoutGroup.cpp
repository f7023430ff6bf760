/*
 * Supplies what concrete layout groups share: collecting children, hashing settings for the
 * LayoutTracker, and turning top-left, y-down offsets into anchored positions.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/ExactComponent.h"
#include "platform/ui/LayoutKey.h"
#include "platform/ui/LayoutTracker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject().children())
        if (child->activeSelf() && !child->destroyRequested())
            if (auto* r = ExactComponent<RectTransform>(*child)) out.push_back(r);
    return out;
}

void LayoutGroup::AddSettings(LayoutKey& key) const {
    key << padding << childAlignment;
}

uint64_t LayoutGroup::SettingsKey(const Component& group) {
    LayoutKey key;
    // The call is virtual, so the key also covers the settings a derived group adds.
    static_cast<const LayoutGroup&>(group).AddSettings(key);
    return key.value();
}

void LayoutGroup::WatchSettings() {
    if (watched_) return;
    watched_ = true;
    LayoutTracker::Of(scene()).Watch(*this, &SettingsKey);
}

float LayoutGroup::AlignmentFraction(int axis) const {
    const int a = static_cast<int>(childAlignment);
    // The enum's order matters, three columns to a row: MiddleRight is 5, so x gives 2 * 0.5 = 1
    // and y gives 1 * 0.5 = 0.5.
    return (axis == 0 ? a % 3 : a / 3) * 0.5f;
}

void LayoutGroup::Place(RectTransform& child, Vec2 offset, Vec2 size) {
    const Vec2 topLeft{0, 1};
    if (!(child.anchorMin() == topLeft) || !(child.anchorMax() == topLeft)) child.SetAnchors(topLeft);
    child.SetSizeDelta(size);
    const Vec2 pivot = child.pivot();
    // The position is that of the pivot, with y up: offset (10, 20), size (100, 50) and a centred
    // pivot give (60, -45).
    child.SetAnchoredPosition({offset.x + pivot.x * size.x, -offset.y - (1 - pivot.y) * size.y});
}

float LayoutGroup::PreferredOf(RectTransform& child, int axis) {
    // A disabled label is not measured; its current size counts.
    if (auto* text = child.gameObject().GetComponent<Text>(); text && text->enabled())
        return axis == 0 ? text->PreferredWidth() : text->PreferredHeight();
    return axis == 0 ? child.size().x : child.size().y;
}

}  // namespace engine
