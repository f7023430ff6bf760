#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
}

namespace CameraActions {

/// Drag-to-scroll for a camera within bounds: the world point grabbed at the press stays
/// under the pointer while it is held.
class CameraMovement : public engine::Component {
public:
    engine::Ref<engine::Camera> _cameraToMove;
    bool _limitX = true;
    float _limitXMin = -10, _limitXMax = 10;
    bool _limitY = true;
    float _limitYMin = -10, _limitYMax = 10;
    float _interpolationStep = 0;
    bool scroll = false;
    engine::Vec3 initPos{};
    bool _lastFramePinch = false;
    float initDist = 42;
    bool _initTouch = false;
    engine::Vec2 _panVelocity{};
    engine::Vec3 cash{}, cash2{};

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    /// Keeps `initPos` inside the bounds and places the camera there.
    void Clamp();
};

}  // namespace CameraActions
