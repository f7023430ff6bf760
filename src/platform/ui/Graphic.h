#pragma once
#include "platform/anim/IAnimatedColor.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiDrawContext.h"

namespace engine {

class RectTransform;

/// Base of what a canvas draws: a colour, whether pointer rays stop on it, and the draw
/// hooks the UI pass calls in hierarchy order. Animation clips drive `color`.
class Graphic : public Component, public IAnimatedColor {
public:
    Color color = Color::White();
    /// Pointer rays stop at this graphic (and reach the handlers above it).
    bool raycastTarget = true;

    /// The object's rectangle (added when missing).
    RectTransform& rectTransform();

    /// Multiplies `color` when drawn without changing it: the state tint a selectable sets.
    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    /// `color` x tint, the alpha also x `groupAlpha`.
    Color DrawColor(float groupAlpha) const;

    /// Called for every graphic of the pass before any is drawn (text lays itself out here,
    /// so new glyphs reach the renderer once per frame).
    virtual void Prepare(const UiDrawContext& /*context*/) {}
    virtual void Draw(const UiDrawContext& context) = 0;
    /// Drawn over `rect` (its local rectangle) at `groupAlpha`: the part of it painted fully
    /// opaque, when that is one rectangle (it hides whatever was drawn below); false when none
    /// is known.
    virtual bool OpaquePart(Rect /*rect*/, float /*groupAlpha*/, Rect& /*part*/) { return false; }
    /// Draw paints nothing outside `rect` (text, whose glyphs may overhang, does not promise it).
    virtual bool DrawsWithinRect() const { return false; }

    Color GetAnimatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }

private:
    Color tint_ = Color::White();
    Ref<RectTransform> rect_;
};

}  // namespace engine
