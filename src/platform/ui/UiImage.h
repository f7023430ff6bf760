#pragma once
#include "platform/render/Sprite.h"
#include "platform/render/SpriteStyle.h"
#include "platform/ui/Graphic.h"

namespace engine {

/// A picture in the UI: a sprite (or, without one, a plain colour) stretched over the
/// object's rectangle, 9-sliced, or partly filled. (The render module's `Image` is a bitmap
/// in memory; this is the widget.)
class UiImage final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };

    Sprite sprite;
    Type type = Type::Simple;
    /// Simple and filled: keep the sprite's aspect, fitted and centred inside the rectangle.
    bool preserveAspect = false;
    /// Filled: which part shows (method, amount 0..1, origin, direction).
    SpriteFill fill{FillMethod::Horizontal, 1};
    /// Sliced: multiplies the border size (canvas units per border pixel at 100 pixels per
    /// unit).
    float pixelsPerUnitMultiplier = 1;
    /// Simple: the part of the sprite shown, in its own normalised space ((0,0) bottom-left,
    /// (1,1) top-right), repeating the sprite outside 0..1. Moving its position every frame
    /// scrolls a stripe texture. Each tile is its own quad, so repeating needs no wrapping
    /// texture and works inside an atlas; at most kMaxUvRepeats tiles a side are drawn.
    Rect uvRect{0, 0, 1, 1};
    static constexpr int kMaxUvRepeats = 64;

    void SetSprite(const Sprite& s) { sprite = s; }
    float fillAmount() const { return fill.amount; }
    void SetFillAmount(float amount) { fill.amount = Clamp01(amount); }
    /// The sprite's size in canvas units (pixels at 100 pixels per unit).
    Vec2 NativeSize() const;
    /// Resizes the rectangle to NativeSize().
    void SetNativeSize();

    void Draw(const UiDrawContext& context) override;
    bool OpaquePart(Rect rect, float groupAlpha, Rect& part) override;
    bool DrawsWithinRect() const override { return true; }

private:
    Rect DrawnRect(Rect rect);
    void DrawTiled(const UiDrawContext& context, Rect rect, Rgba8 colour);
};

}  // namespace engine
