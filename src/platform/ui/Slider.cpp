/*
 * Keeps a value in 0..1 and shows it through the anchors of the fill rectangle, which UpdateFill
 * rewrites after each change of value, direction or fill. ValueAt goes the other way, from a point
 * to a value, and stores nothing.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void Slider::SetValue(float value, bool notify) {
    // NaN is replaced before the equality test below, which it would never pass.
    const float v = std::isnan(value) ? 0.f : Clamp01(value);
    if (v == value_) return;
    value_ = v;
    UpdateFill();
    if (notify) onValueChanged.Invoke(v);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateFill();
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateFill();
}

void Slider::UpdateFill() {
    RectTransform* fill = fill_.get();
    if (!fill) return;
    // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
    const float from = Reversed() ? 1 - value_ : 0, to = Reversed() ? 1 : value_;
    // The other axis spans the whole parent, also after a change of direction.
    if (Horizontal())
        fill->SetAnchors({from, 0}, {to, 1});
    else
        fill->SetAnchors({0, from}, {1, to});
}

float Slider::ValueAt(Vec2 canvasPoint) {
    const RectTransform& own = RectTransform::Of(gameObject());
    const Rect r = own.rect();
    const Vec2 p = own.WorldToLocal(canvasPoint);
    const float length = Horizontal() ? r.width : r.height;
    // Written as a negation so that a NaN length is caught along with zero.
    if (!(length > 0)) return value_;
    const float t = Clamp01((Horizontal() ? p.x - r.x : p.y - r.y) / length);
    return Reversed() ? 1 - t : t;
}

}  // namespace engine
