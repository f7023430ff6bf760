#pragma once
#include "platform/core/Math.h"

namespace engine {

class GameObject;

// Position, z rotation (degrees, counter-clockwise) and scale of an object relative to
// its parent. World values are derived on request by walking up the parents.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    Vec3 localPosition{};
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    Vec3 position() const { return TransformPoint({0, 0, 0}); }
    void SetPosition(Vec3 world);
    float rotation() const;
    Vec3 lossyScale() const;
    // Local point of this transform to world space, and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    void Translate(Vec3 delta) { SetPosition(position() + delta); }

private:
    GameObject* owner_;
};

}  // namespace engine
