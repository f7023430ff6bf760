/*
 * Builds the world circle afresh on each call; scale (-3, 2) with radius 0.5 gives 1.5, signs
 * being dropped first.
 */
#include "platform/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace engine {

ColliderShape CircleCollider2D::WorldShape() const {
    const Transform& t = transform();
    const Vec3 scale = t.lossyScale();
    return ColliderShape::Circle(t.TransformPoint(offset).xy(), radius * std::max(std::abs(scale.x), std::abs(scale.y)));
}

}  // namespace engine
