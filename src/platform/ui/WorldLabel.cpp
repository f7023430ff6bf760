#include "platform/ui/WorldLabel.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {
struct LiveWorldLabels {
    std::vector<WorldLabel*> labels;
};
}  // namespace

WorldLabel::WorldLabel() {
    fontSize = 0.5f;
    hAlign = HAlign::Center;
    raycastTarget = false;
}

void WorldLabel::Awake() {
    // A fresh rectangle's default size is meant for canvas units; a few units suit the world.
    if (!gameObject().GetComponent<RectTransform>()) rectTransform().SetSizeDelta({4, 1});
}

void WorldLabel::OnEnable() {
    scene().Statics<LiveWorldLabels>().labels.push_back(this);
}

void WorldLabel::OnDisable() {
    std::erase(scene().Statics<LiveWorldLabels>().labels, this);
}

const std::vector<WorldLabel*>& WorldLabel::LiveLabels(Scene& scene) {
    return scene.Statics<LiveWorldLabels>().labels;
}

}  // namespace engine
