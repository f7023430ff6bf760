#pragma once
#include <array>
#include <cstdint>

#include "platform/physics/PhysicsLayers.h"

namespace engine {

/// Which pairs of layers touch (trigger contacts). Symmetric. By default every layer
/// touches every layer; the game sets the rest.
class LayerMatrix {
public:
    LayerMatrix();
    /// Layers outside [0, PhysicsLayers::Count) are ignored.
    void SetCollision(int a, int b, bool collide);
    /// `layer` touches every layer, or none.
    void SetCollisions(int layer, bool collide);
    bool Collides(int a, int b) const { return (MaskFor(a) & PhysicsLayers::MaskOf(b)) != 0; }
    /// The layers `layer` touches, as a mask.
    uint32_t MaskFor(int layer) const { return PhysicsLayers::MaskOf(layer) ? masks_[layer] : 0u; }

private:
    std::array<uint32_t, PhysicsLayers::Count> masks_;
};

}  // namespace engine
