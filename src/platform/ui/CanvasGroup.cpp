/*
 * Keeps one list of groups per scene, held in the scene's statics; a group joins it in OnEnable
 * and leaves in OnDisable, so the two must stay paired or the list would hold stale pointers.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/Scene.h"

namespace engine {
namespace {
struct LiveCanvasGroups {
    std::vector<CanvasGroup*> groups;
};
}  // namespace

void CanvasGroup::OnEnable() { scene().Statics<LiveCanvasGroups>().groups.push_back(this); }

void CanvasGroup::OnDisable() { std::erase(scene().Statics<LiveCanvasGroups>().groups, this); }

const std::vector<CanvasGroup*>& CanvasGroup::LiveGroups(Scene& scene) {
    return scene.Statics<LiveCanvasGroups>().groups;
}

}  // namespace engine
