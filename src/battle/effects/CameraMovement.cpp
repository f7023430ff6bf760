/*
 * Scrolls a camera by dragging and keeps its view inside a rectangle. Awake takes the camera's
 * position into initPos, LateUpdate shifts initPos by the drag, and Clamp limits it and writes it
 * back to the camera.
 */
#include "battle/effects/CameraMovement.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace CameraActions {

void CameraMovement::Awake() {
    if (_cameraToMove) initPos = _cameraToMove->transform().position();
}

void CameraMovement::OnEnable() { Clamp(); }

void CameraMovement::LateUpdate() {
    if (!scroll || !_cameraToMove) return;
    if (const engine::Input* input = scene().Service<engine::Input>()) {
        const engine::Vec2 screen = input->pointerPosition();
        const engine::Vec3 world = _cameraToMove->ScreenToWorldPoint({screen.x, screen.y, 0});
        if (input->GetPointerDown()) {
            cash = world;
            cash2 = world;
        } else if (input->GetPointer()) {
            // The grabbed point in cash stays fixed during the drag: once the camera has moved,
            // the pointer maps back onto it, so the next difference holds only new movement.
            initPos = initPos - (world - cash);
            cash2 = world;
        }
    }
    Clamp();
}

void CameraMovement::Clamp() {
    engine::Camera* camera = _cameraToMove.get();
    if (!camera) return;
    const float h = camera->orthographicSize;
    const float w = h * camera->aspect();
    const engine::Vec3 now = camera->transform().position();
    auto clamp = [](float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); };
    // The limits apply to the view's edges, so the centre stops half a view short: limits -10 and
    // 10 with w = 4 allow -6 to 6.
    initPos.x = _limitX ? clamp(initPos.x, _limitXMin + w, _limitXMax - w) : now.x;
    initPos.y = _limitY ? clamp(initPos.y, _limitYMin + h, _limitYMax - h) : now.y;
    initPos.z = -10;
    camera->transform().SetPosition(initPos);
}

}  // namespace CameraActions
