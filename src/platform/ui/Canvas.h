#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Affine2.h"

namespace engine {

/// The root of a UI tree. Its area is measured in canvas units, scaled so that the
/// reference resolution fits the viewport: the scale is taken from the width, the height or
/// a blend of both (`matchWidthOrHeight` 0 = width, 1 = height, as a blend of their
/// logarithms), and the area is the viewport divided by that scale. A canvas lives on a root
/// object, whose Transform it keeps at the area's centre, so that the scene position of any
/// object below is in canvas units from the bottom-left corner.
///
/// Canvases are drawn after the world in `sortingOrder`, then in the order of the scene's
/// roots.
class Canvas final : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    int sortingOrder = 0;

    void Awake() override;

    /// Sets the viewport the canvas fills (pixels) and refits the area.
    void SetViewport(Vec2 viewportPixels);
    Vec2 viewport() const { return viewport_; }
    /// Viewport pixels per canvas unit.
    float scaleFactor() const { return scale_; }
    /// The area in canvas units.
    Vec2 size() const { return viewport_ / scale_; }
    Rect CanvasRect() const {
        const Vec2 s = size();
        return {0, 0, s.x, s.y};
    }

    /// Engine screen coordinates (viewport pixels, origin bottom-left, y up) to canvas units.
    Vec2 ScreenToCanvas(Vec2 screen) const { return screen / scale_; }
    Vec2 CanvasToScreen(Vec2 canvas) const { return canvas * scale_; }
    /// Canvas units to the renderer's viewport pixels (origin top-left, y down).
    Affine2 CanvasToViewport() const { return {scale_, 0, 0, -scale_, 0, viewport_.y}; }

private:
    void Refit();

    Vec2 viewport_{1080, 1920};
    float scale_ = 1;
};

}  // namespace engine
