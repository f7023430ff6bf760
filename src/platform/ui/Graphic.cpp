/*
 * Finds the rectangle when the Ref is empty and keeps it, and combines colour, tint and group
 * alpha without changing `color`.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform& Graphic::rectTransform() {
    if (!rect_) rect_ = RectTransform::Of(gameObject());
    return *rect_;
}

Color Graphic::DrawColor(float groupAlpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * groupAlpha};
}

}  // namespace engine
