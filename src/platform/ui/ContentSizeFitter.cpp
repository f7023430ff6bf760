/*
 * Sets the object's own size from its content, separately for each axis. Fit registers the two
 * modes with the LayoutTracker on its first call, then measures an enabled layout group or,
 * failing that, the label.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/core/GameObject.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutKey.h"
#include "platform/ui/LayoutTracker.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

uint64_t ContentSizeFitter::ModesKey(const Component& fitter) {
    const auto& f = static_cast<const ContentSizeFitter&>(fitter);
    return (LayoutKey() << f.horizontalFit << f.verticalFit).value();
}

void ContentSizeFitter::Fit() {
    // This comes before the early return, so a fitter that starts out unconstrained is registered
    // too.
    if (!watched_) {
        watched_ = true;
        LayoutTracker::Of(scene()).Watch(*this, &ModesKey);
    }
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    RectTransform& rt = RectTransform::Of(gameObject());
    // A disabled group does not count, and the label is tried instead.
    if (auto* group = gameObject().GetComponent<LayoutGroup>(); group && group->enabled()) {
        // Both axes use this one measurement, taken before either size is set.
        const Vec2 preferred = group->PreferredSize();
        if (horizontalFit == FitMode::PreferredSize) rt.SetSize(0, preferred.x);
        if (verticalFit == FitMode::PreferredSize) rt.SetSize(1, preferred.y);
    } else if (auto* text = gameObject().GetComponent<Text>()) {
        // Width first: the height of wrapped text depends on it.
        if (horizontalFit == FitMode::PreferredSize) rt.SetSize(0, text->PreferredWidth());
        if (verticalFit == FitMode::PreferredSize) rt.SetSize(1, text->PreferredHeight());
    }
}

}  // namespace engine
