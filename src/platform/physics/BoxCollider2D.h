#pragma once
#include "platform/physics/Collider2D.h"

namespace engine {

/// A rectangle of `size` (local units) centred on `offset`, turned with the object.
class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1, 1};
    ColliderShape WorldShape() const override;
};

}  // namespace engine
