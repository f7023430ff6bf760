/*
 * Builds the world box afresh on each call; a mirrored (negative) scale still works, since
 * ColliderShape::Box drops the sign.
 */
#include "platform/physics/BoxCollider2D.h"

#include "platform/core/Transform.h"

namespace engine {

ColliderShape BoxCollider2D::WorldShape() const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    return ColliderShape::Box(t.TransformPoint(offset).xy(), {size.x * scale.x, size.y * scale.y}, t.rotation());
}

}  // namespace engine
