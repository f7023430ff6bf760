/*
 * Keeps one bit mask per layer and writes each change into both layers' masks, so Collides(a, b)
 * and Collides(b, a) agree.
 */
#include "platform/physics/LayerMatrix.h"

namespace engine {

LayerMatrix::LayerMatrix() { masks_.fill(PhysicsLayers::AllLayers); }

void LayerMatrix::SetCollisions(int layer, bool collide) {
    for (int other = 0; other < PhysicsLayers::Count; ++other) SetCollision(layer, other, collide);
}

void LayerMatrix::SetCollision(int a, int b, bool collide) {
    const uint32_t bitA = PhysicsLayers::MaskOf(a), bitB = PhysicsLayers::MaskOf(b);
    // A zero mask means the layer is out of range, so this must precede the indexing.
    if (!bitA || !bitB) return;
    if (collide) {
        masks_[a] |= bitB;
        masks_[b] |= bitA;
    } else {
        masks_[a] &= ~bitB;
        masks_[b] &= ~bitA;
    }
}

}  // namespace engine
