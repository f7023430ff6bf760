/*
 * Converts points between world, viewport (0 to 1 across the view) and screen pixels for an
 * orthographic camera, and picks a scene's main camera from a list that OnEnable and OnDisable
 * maintain. Conversions between world and screen pass through viewport space, and the pixel sizes
 * come from pixelSize. WorldToRendererPixels builds a single map to pixels instead, with y
 * pointing down.
 */
#include "platform/render/Camera.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/IRenderer.h"

namespace engine {
namespace {

// The scene's enabled cameras in the order they were enabled: Camera::main is asked every
// frame by many components, so it must not walk the whole scene.
struct CameraRegistry {
    std::vector<Ref<Camera>> cameras;
};

Vec2 Rotate(Vec2 p, float degrees) {
    return Affine2::Rotation(degrees).Apply(p);
}

}  // namespace

Camera* Camera::main(Scene& scene) {
    auto& cameras = scene.Statics<CameraRegistry>().cameras;
    // With dead references gone, the loop below can use each pointer without a null check.
    std::erase_if(cameras, [](const Ref<Camera>& c) { return c == nullptr; });
    Camera* first = nullptr;
    for (const Ref<Camera>& ref : cameras) {
        Camera* c = ref.get();
        if (!c->isActiveAndEnabled()) continue;
        // A tagged camera wins wherever it stands in the list; without one, the active camera
        // enabled first is used.
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

Camera* Camera::main() {
    Scene* scene = Scene::Current();
    return scene ? main(*scene) : nullptr;
}

void Camera::OnEnable() {
    scene().Statics<CameraRegistry>().cameras.emplace_back(this);
}

void Camera::OnDisable() {
    auto& cameras = scene().Statics<CameraRegistry>().cameras;
    std::erase_if(cameras, [this](const Ref<Camera>& c) { return c == nullptr || c.get() == this; });
}

PixelSize Camera::pixelSize() const {
    if (const IRenderer* renderer = scene().Service<IRenderer>()) {
        const IntRect viewport = renderer->Viewport();
        // An empty viewport counts as none, and the stored size is used as it is without a
        // renderer.
        if (viewport.w > 0 && viewport.h > 0) return {viewport.w, viewport.h};
    }
    return pixelSize_;
}

float Camera::aspect() const {
    const PixelSize size = pixelSize();
    return size.width > 0 && size.height > 0 ? float(size.width) / float(size.height) : 9.f / 16.f;
}

float Camera::unitsPerPixel() const {
    const PixelSize size = pixelSize();
    // The view is 2 * orthographicSize units high: size 5 on 1000 pixels gives 0.01 units per
    // pixel.
    return size.height > 0 ? 2 * orthographicSize / float(size.height) : 0.f;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec3 eye = transform().position();
    // Turning by the negative rotation expresses the offset from the eye along the camera's own
    // axes.
    const Vec2 local = Rotate(world.xy() - eye.xy(), -transform().rotation());
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
    // A view of zero height would divide by zero below, so each point maps to the centre.
    if (halfHeight == 0) return {0.5f, 0.5f, world.z - eye.z};
    // With size 5 and aspect 2 the half width is 10, so a local offset of (5, -5) gives (0.75, 0).
    // The z value is the offset from the eye, which ViewportToWorldPoint adds back.
    return {0.5f + local.x / (2 * halfWidth), 0.5f + local.y / (2 * halfHeight), world.z - eye.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Vec3 eye = transform().position();
    const float halfHeight = orthographicSize, halfWidth = orthographicSize * aspect();
    const Vec2 local{(viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight};
    const Vec2 world = eye.xy() + Rotate(local, transform().rotation());
    return {world.x, world.y, eye.z + viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    const PixelSize size = pixelSize();
    if (size.width <= 0 || size.height <= 0) return {0, 0, screen.z};
    return {screen.x / float(size.width), screen.y / float(size.height), screen.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 viewport) const {
    const PixelSize size = pixelSize();
    return {viewport.x * float(size.width), viewport.y * float(size.height), viewport.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Affine2 Camera::WorldToRendererPixels() const {
    const PixelSize size = pixelSize();
    const float pixelsPerUnit = orthographicSize != 0 ? float(size.height) / (2 * orthographicSize) : 0.f;
    const Vec3 eye = transform().position();
    // Applied from right to left: move the eye to the origin, undo the camera's rotation, scale to
    // pixels with y flipped, then move the origin to the middle of the view. With height 1000 and
    // size 5, a point one unit above an unrotated eye lands at y = 500 - 100 = 400.
    return Affine2::Translation({float(size.width) / 2, float(size.height) / 2}) *
           Affine2::Scale({pixelsPerUnit, -pixelsPerUnit}) * Affine2::Rotation(-transform().rotation()) *
           Affine2::Translation({-eye.x, -eye.y});
}

}  // namespace engine
