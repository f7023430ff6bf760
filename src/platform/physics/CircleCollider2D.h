#pragma once
#include "platform/physics/Collider2D.h"

namespace engine {

/// A circle of `radius` (local units) centred on `offset`.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;
    ColliderShape WorldShape() const override;
};

}  // namespace engine
