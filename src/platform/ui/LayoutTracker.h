#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class Component;
class RectTransform;
class Scene;

/// One scene's record of what the UI pass must lay out again.
///
/// Rectangles mark themselves when their own inputs change (see RectTransform); the
/// components whose public settings feed the layout (layout groups, fitters, labels a
/// layout measures) are watched instead: each pass compares a key of their settings with
/// the last one and marks the rectangle of one that changed.
///
/// While the pass places a branch, a mark stays on the rectangle it is made on (the pass
/// places that one next). A rectangle whose width the pass changed and whose size is
/// measured (it has a fitter, or a layout group places it) is marked once more after the
/// pass, so that wrapped text follows its new width within the same pass.
class LayoutTracker {
public:
    using KeyOf = uint64_t (*)(const Component&);

    static LayoutTracker& Of(Scene& scene);

    /// Starts watching a component's settings (the caller watches each component once).
    void Watch(Component& source, KeyOf key);
    /// Marks the rectangle of every watched component whose settings changed.
    void MarkChangedSources();

    bool placing() const { return placing_; }
    void SetPlacing(bool placing) { placing_ = placing; }

    void Remeasure(RectTransform& rect);
    /// Marks the rectangles queued by Remeasure; false when none was queued.
    bool MarkRemeasured();

private:
    struct Source {
        Ref<Component> component;
        KeyOf key;
        uint64_t last;
    };
    std::vector<Source> sources_;
    std::vector<Ref<RectTransform>> remeasure_;
    bool placing_ = false;
};

}  // namespace engine
