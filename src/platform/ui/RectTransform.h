#pragma once
#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace engine {

class LayoutTracker;

/// The rectangle of a UI object inside its parent's rectangle, in canvas units (y up).
///
/// The pivot sits at `anchoredPosition` from the anchor reference point (the point of the
/// parent's anchor rectangle at the pivot's fraction). The size is the anchor rectangle's
/// size plus `sizeDelta`, so anchors that are apart stretch with the parent.
///
/// The object's Transform stays the one source of where things are: this component writes
/// the pivot's place into `localPosition` (x, y), and a move made through the Transform
/// (an animation, `SetPosition`, a reparent) is taken as a change of the anchored
/// position. Rotation and scale come from the Transform as they are.
///
/// The UI pass places a rectangle again only when something it depends on changed: every
/// setter that changes a value marks it, and so do the scene's hierarchy changes (a child
/// added, removed, moved among its siblings, shown, hidden or destroyed, a component added
/// or switched). A mark also reaches the parent when the parent's layout group or fitter
/// measures its children. A move made through the Transform needs no layout: it is kept.
class RectTransform final : public Component {
public:
    /// The object's rectangle component, added when missing.
    static RectTransform& Of(GameObject& object);

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    /// Both anchors at one point: the size is then `sizeDelta` alone.
    void SetAnchors(Vec2 point) { SetAnchors(point, point); }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    /// Fills the parent: anchors (0,0)-(1,1), no size delta, centred.
    void Stretch();
    /// Sets the size along one axis (0 = x, 1 = y) whatever the anchors.
    void SetSize(int axis, float size);
    void SetSize(Vec2 size) {
        SetSize(0, size.x);
        SetSize(1, size.y);
    }

    /// The rectangle in the object's own space (the pivot at the origin).
    Rect rect() const { return ComputeRect(ParentRect()); }
    Vec2 size() const {
        const Rect r = rect();
        return {r.width, r.height};
    }
    /// The parent's rect() (a Canvas gives its canvas area), or an empty rect at the origin.
    Rect ParentRect() const;
    /// rect() for a given parent rectangle (used by the UI pass, which knows it already).
    Rect ComputeRect(Rect parentRect) const;
    /// Writes the pivot's place for `parentRect` into the Transform.
    void Apply(Rect parentRect);

    /// Has the next UI pass place this rectangle and everything that depends on it (the
    /// setters and hierarchy changes call it; call it for an input the layout cannot see).
    void MarkLayoutDirty();
    /// The scene's hierarchy listener: marks the nearest rectangle at or above `changed`.
    static void OnHierarchyChanged(GameObject& changed);

    /// Corners in the scene's (canvas) space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> WorldCorners() const;
    /// The axis-aligned bounds of the corners.
    Rect WorldRect() const { return Bounds(WorldCorners()); }
    static Rect Bounds(const std::array<Vec2, 4>& points);
    /// A canvas-space point in the object's local space.
    Vec2 WorldToLocal(Vec2 world) const;
    bool ContainsWorldPoint(Vec2 world) const { return rect().Contains(WorldToLocal(world)); }

private:
    friend class UiSystem;
    void Write(Rect parentRect);
    void RefreshMeasuresChildren();
    Vec2 AnchorReference(Rect parentRect) const;

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    Vec2 anchoredPosition_{};
    Vec2 written_{};  // the localPosition last written; a difference is an outside move

    // Layout bookkeeping, read and cleared by the UI pass.
    LayoutTracker* tracker_ = nullptr;  // the scene's, found at the first mark
    Rect placed_{};               // the rect of the last placing
    bool placedOnce_ = false;
    bool layoutDirty_ = true;     // to be placed again
    bool childDirty_ = false;     // a rectangle below is to be placed again
    bool measuresChildren_ = false;  // a layout group or fitter here reads the children
};

}  // namespace engine
