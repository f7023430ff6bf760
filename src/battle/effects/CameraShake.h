#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Transform;
class GameObject;
}  // namespace engine

/// Shakes a transform once: out to a random point and back, each leg `shakeDuration`.
class CameraShake : public engine::Component {
public:
    engine::Ref<engine::GameObject> camTransform;  ///< none: its own object
    float shakeDuration = 0.08f;
    float shakeAmount = 0.7f;
    float cash = 0;
    int32_t state = -1;  ///< -1 idle, 0 moving out, 1 moving back
    engine::Vec3 originalPos{};
    engine::Vec3 target{};

    void Awake() override;
    void OnEnable() override;
    /// Starts a shake; does nothing while one runs.
    void Shake();
    void Update() override;
};
