#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ColliderShape.h"

namespace engine {

/// A 2D collision shape on an object. While active and enabled it takes part in the
/// scene's PhysicsSystem: queries find it, and each physics step it reports new trigger
/// contacts (OnTriggerEnter2D) to the components of both objects. Its layer is the
/// object's GameObject::layer. The shape follows the object's transform: position, turn
/// and scale (of a circle, the larger of the two scales).
class Collider2D : public Component {
public:
    /// Centre of the shape in the object's local space.
    Vec2 offset;
    /// A trigger reports contacts; two colliders that are both not triggers do not.
    bool isTrigger = false;

    /// The shape in world space, from the transform as it is now.
    virtual ColliderShape WorldShape() const = 0;
    /// Whether a world point lies inside the shape (outline included).
    bool OverlapPoint(Vec2 point) const { return WorldShape().Contains(point); }

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsSystem;
    size_t slot_ = 0;      // place in the physics system's list while registered
    uint32_t serial_ = 0;  // new on every registration; 0 while not registered
};

}  // namespace engine
