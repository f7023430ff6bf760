/*
 * Collects, scene by scene, the reasons to lay rectangles out again: watched components are polled
 * by comparing keys of their settings, and rectangles due for a second measurement wait in a
 * queue. Both end as marks on RectTransform; nothing is placed here.
 */
#include "platform/ui/LayoutTracker.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace engine {

LayoutTracker& LayoutTracker::Of(Scene& scene) { return scene.Statics<LayoutTracker>(); }

void LayoutTracker::Watch(Component& source, KeyOf key) {
    sources_.push_back({Ref<Component>(source), key, key(source)});
}

void LayoutTracker::MarkChangedSources() {
    std::erase_if(sources_, [](const Source& s) { return !s.component.get(); });
    for (Source& s : sources_) {
        Component& c = *s.component.get();
        // A disabled source keeps its old key, so a change made meanwhile is noticed on the first
        // check after it is enabled again.
        if (!c.isActiveAndEnabled()) continue;
        const uint64_t now = s.key(c);
        if (now == s.last) continue;
        s.last = now;
        RectTransform::OnHierarchyChanged(c.gameObject());
    }
}

void LayoutTracker::Remeasure(RectTransform& rect) { remeasure_.emplace_back(rect); }

bool LayoutTracker::MarkRemeasured() {
    if (remeasure_.empty()) return false;
    const auto queued = std::move(remeasure_);
    remeasure_.clear();
    for (const Ref<RectTransform>& r : queued)
        if (RectTransform* rect = r.get()) rect->MarkLayoutDirty();
    return true;
}

}  // namespace engine
