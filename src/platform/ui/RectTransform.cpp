/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a Transform
 * position, and records which rectangles need placing. Sizes are computed on demand from the
 * parent's rectangle, recursively. Positions are pushed into the Transform by Write, which
 * remembers what it wrote so that later outside moves can be told apart. Marks go upward as flags,
 * which the pass reads and clears.
 */
#include "platform/ui/RectTransform.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/ExactComponent.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutTracker.h"

namespace engine {

RectTransform& RectTransform::Of(GameObject& object) {
    if (auto* r = ExactComponent<RectTransform>(object)) return *r;
    return object.AddComponent<RectTransform>();
}

Vec2 RectTransform::anchoredPosition() const {
    const Vec3& local = transform().localPosition;
    // Adds whatever the Transform has moved since the last Write: with 10 stored, 110 written and
    // 115 found now, the result is 15.
    return anchoredPosition_ + (Vec2{local.x, local.y} - written_);
}

Rect RectTransform::ParentRect() const {
    // A canvas on the object itself wins over the parent, which ends the recursion through rect().
    // Otherwise only the direct parent is asked; grandparents are not searched.
    if (auto* canvas = ExactComponent<Canvas>(gameObject())) return canvas->CanvasRect();
    if (GameObject* p = gameObject().parent())
        if (auto* r = ExactComponent<RectTransform>(*p)) return r->rect();
    return {};
}

Rect RectTransform::ComputeRect(Rect parentRect) const {
    // In a parent 400 wide, anchors at 0.25 and 0.75 with a size delta of -20 give a width of 180.
    // A pivot of 0.5 then puts the left edge at -90.
    const float w = parentRect.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x;
    const float h = parentRect.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y;
    return {-pivot_.x * w, -pivot_.y * h, w, h};
}

Vec2 RectTransform::AnchorReference(Rect parentRect) const {
    return {parentRect.x + parentRect.width * Lerp(anchorMin_.x, anchorMax_.x, pivot_.x),
            parentRect.y + parentRect.height * Lerp(anchorMin_.y, anchorMax_.y, pivot_.y)};
}

void RectTransform::Apply(Rect parentRect) {
    // Folds an outside move into the stored value before the Transform is overwritten; Write alone
    // would undo that move.
    anchoredPosition_ = anchoredPosition();
    Write(parentRect);
}

void RectTransform::Write(Rect parentRect) {
    const Vec2 local = AnchorReference(parentRect) + anchoredPosition_;
    transform().localPosition.x = local.x;
    transform().localPosition.y = local.y;
    written_ = local;
}

// Every setter keeps the anchored position and rewrites the Transform at once, so that
// positions read right after a change are already right; a change of value marks the layout.
void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, anchorMax_);
}

void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    const bool same = min == anchorMin_ && max == anchorMax_;
    anchoredPosition_ = anchoredPosition();
    anchorMin_ = min;
    anchorMax_ = max;
    Write(ParentRect());
    if (!same) MarkLayoutDirty();
}

void RectTransform::SetPivot(Vec2 v) {
    const bool same = v == pivot_;
    anchoredPosition_ = anchoredPosition();
    pivot_ = v;
    Write(ParentRect());
    if (!same) MarkLayoutDirty();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    // The pivot's place does not depend on the size, so the Transform needs no rewrite here, only
    // a mark.
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    MarkLayoutDirty();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Compared with the effective position, not the stored one, so going back to the stored value
    // after an outside move still counts as a change.
    const bool same = v == anchoredPosition();
    anchoredPosition_ = v;
    Write(ParentRect());
    if (!same) MarkLayoutDirty();
}

void RectTransform::Stretch() {
    const bool same = anchoredPosition() == Vec2{} && anchorMin_ == Vec2{0, 0} && anchorMax_ == Vec2{1, 1} &&
                      sizeDelta_ == Vec2{} && pivot_ == Vec2{0.5f, 0.5f};
    anchoredPosition_ = {};
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {};
    pivot_ = {0.5f, 0.5f};
    Write(ParentRect());
    if (!same) MarkLayoutDirty();
}

void RectTransform::SetSize(int axis, float size) {
    const Rect parent = ParentRect();
    Vec2 delta = sizeDelta_;
    // Solves ComputeRect for the delta: a width of 100 in a parent 400 wide with anchors at 0 and
    // 1 needs -300. This holds for the parent's present size; a stretched rectangle still follows
    // the parent afterwards.
    if (axis == 0)
        delta.x = size - parent.width * (anchorMax_.x - anchorMin_.x);
    else
        delta.y = size - parent.height * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

void RectTransform::MarkLayoutDirty() {
    layoutDirty_ = true;
    if (!tracker_) tracker_ = &LayoutTracker::Of(scene());
    // The pass is placing this branch and places this rectangle next.
    if (tracker_->placing()) return;
    GameObject* parent = gameObject().parent();
    if (!parent) return;
    if (auto* p = ExactComponent<RectTransform>(*parent); p && p->measuresChildren_) p->layoutDirty_ = true;
    for (GameObject* o = parent; o; o = o->parent()) {
        auto* r = ExactComponent<RectTransform>(*o);
        if (!r) continue;
        // The walk that set this flag also went on to the ancestors, so this one can stop. The
        // pass must therefore not clear a flag above one that stays set, or later marks would end
        // here and never reach the top.
        if (r->childDirty_) break;
        r->childDirty_ = true;
    }
}

void RectTransform::RefreshMeasuresChildren() {
    measuresChildren_ = false;
    for (const auto& c : gameObject().components())
        if (c->enabled() && (dynamic_cast<const LayoutGroup*>(c.get()) || dynamic_cast<const ContentSizeFitter*>(c.get())))
            measuresChildren_ = true;
}

void RectTransform::OnHierarchyChanged(GameObject& changed) {
    for (GameObject* o = &changed; o; o = o->parent())
        if (auto* r = ExactComponent<RectTransform>(*o)) {
            // The cached answer is refreshed only for the changed object itself, so adding or
            // switching a group or fitter has to be reported with its own object.
            if (o == &changed) r->RefreshMeasuresChildren();
            r->MarkLayoutDirty();
            return;
        }
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    const Rect r = rect();
    const Transform& t = transform();
    auto at = [&](float x, float y) { return t.TransformPoint({x, y, 0}).xy(); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

Rect RectTransform::Bounds(const std::array<Vec2, 4>& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::WorldToLocal(Vec2 world) const {
    return transform().InverseTransformPoint({world.x, world.y, 0}).xy();
}

}  // namespace engine
