/*
 * Forwards a component's requests to its game object and, through that, to the scene. They all
 * need gameObject_, which GameObject::Attach sets after construction, so a component's constructor
 * must not call them.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
Scene& Component::scene() const { return gameObject_->scene(); }
const std::string& Component::name() const { return gameObject_->name(); }
Time& Component::time() const { return scene().time(); }
Random& Component::random() const { return scene().random(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an inactive object only the flag changes and neither call is made; the scene is still
    // told of the change below.
    if (gameObject_->activeInHierarchy()) {
        if (enabled) scene().Activate(*this);
        else scene().Deactivate(*this);
    }
    scene().HierarchyChanged(*gameObject_);
}

RoutineId Component::StartRoutine(Routine routine) { return scene().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineId id) { scene().StopRoutine(id); }
void Component::StopAllRoutines() { scene().StopRoutinesOf(*this); }

}  // namespace engine
