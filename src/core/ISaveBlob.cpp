/*
 * Finds the save blob registered with the current scene, tolerating a missing scene.
 */
#include "core/ISaveBlob.h"

#include "platform/core/Scene.h"

namespace Korvel {

ISaveBlob* ISaveBlob::Current() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->Service<ISaveBlob>() : nullptr;
}

}  // namespace Korvel
