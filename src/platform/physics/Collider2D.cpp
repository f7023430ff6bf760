/*
 * Ties a collider's registration with its scene's PhysicsSystem to the enable and disable
 * callbacks.
 */
#include "platform/physics/Collider2D.h"

#include "platform/physics/PhysicsSystem.h"

namespace engine {

void Collider2D::OnEnable() { PhysicsSystem::Of(scene()).Register(*this); }
void Collider2D::OnDisable() { PhysicsSystem::Of(scene()).Unregister(*this); }

}  // namespace engine
