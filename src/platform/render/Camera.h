#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Affine2.h"
#include "platform/render/RenderTypes.h"

namespace engine {

class Scene;

/// An orthographic 2D camera looking down the z axis from its object's position, turned
/// with the object's z rotation.
///
/// Three spaces:
/// - world: units of the scene;
/// - viewport: 0..1 over the game viewport, origin bottom-left, y up;
/// - screen: pixels of the game viewport, origin bottom-left, y up (what
///   IRenderer::WindowToScreen gives for a pointer).
/// The z of a world result is the camera's z plus the given z; the z of a viewport or screen
/// result is the point's distance in front of the camera (world z minus the camera's z).
class Camera final : public Component {
public:
    /// Half the visible height in world units.
    float orthographicSize = 5;

    /// The main camera of `scene`: the first active camera tagged "MainCamera", else the first
    /// active camera; nullptr when there is none.
    static Camera* main(Scene& scene);
    /// The main camera of Scene::Current(), or nullptr.
    static Camera* main();

    /// Viewport pixels the conversions use. Follows the renderer that the scene has as a
    /// service (IRenderer) or, without one, the size last given (RenderSystem gives it
    /// every frame); 1080 x 1920 until then.
    PixelSize pixelSize() const;
    void SetPixelSize(PixelSize size) { pixelSize_ = size; }
    /// Width / height of the viewport.
    float aspect() const;
    /// World units per viewport pixel, the same both ways.
    float unitsPerPixel() const;

    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    /// World (x, y) to the renderer's viewport pixels (origin top-left, y down).
    Affine2 WorldToRendererPixels() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    PixelSize pixelSize_{1080, 1920};
};

}  // namespace engine
