/*
 * Uses the object's own active flag as the in-use state, so hiding an element frees it for the
 * pool.
 */
#include "core/PooledObjectDefault.h"

#include "platform/core/GameObject.h"

namespace Korvel::Tool::ObjectPool {

bool PooledObjectDefault::GetState() { return gameObject().activeSelf(); }

void PooledObjectDefault::Hide() { gameObject().SetActive(false); }

void PooledObjectDefault::Show(engine::Vec2 position) {
    // Moved before activation, so it never becomes active at its old place.
    transform().SetPosition({position.x, position.y, 0});
    gameObject().SetActive(true);
}

}  // namespace Korvel::Tool::ObjectPool
