/*
 * Turns the viewport size into one scale and stretches the root rectangle over the resulting area,
 * again after each accepted viewport change.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/ui/RectTransform.h"

namespace engine {

void Canvas::Awake() {
    RectTransform::Of(gameObject()).Stretch();
    Refit();
}

void Canvas::SetViewport(Vec2 viewportPixels) {
    // A zero side would send log2 to minus infinity and could leave a zero scale for size() to
    // divide by.
    if (viewportPixels.x <= 0 || viewportPixels.y <= 0) return;
    viewport_ = viewportPixels;
    Refit();
}

void Canvas::Refit() {
    const float rw = referenceResolution.x > 0 ? referenceResolution.x : 1;
    const float rh = referenceResolution.y > 0 ? referenceResolution.y : 1;
    // Blending the logarithms keeps the scale between both fits for any aspect.
    const float logWidth = std::log2(viewport_.x / rw), logHeight = std::log2(viewport_.y / rh);
    // A 2160x1920 viewport against 1080x1920 gives logarithms 1 and 0; a match of 0.5 yields
    // 2^0.5, about 1.41.
    scale_ = std::exp2(Lerp(logWidth, logHeight, Clamp01(matchWidthOrHeight)));
    RectTransform::Of(gameObject()).Apply(CanvasRect());
}

}  // namespace engine
