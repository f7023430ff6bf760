#pragma once
#include <vector>

#include "platform/ui/Text.h"

namespace engine {

class Scene;

/// A label placed in the world (a damage number, a sign): a Text whose rectangle and font
/// size are world units, drawn by the UiSystem after the world and before the canvases, in
/// `sortingOrder`, through the world-to-screen map the system was given. Not for use inside
/// a canvas.
class WorldLabel final : public Text {
public:
    int sortingOrder = 0;

    WorldLabel();
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    /// The world labels that are active and enabled in a scene, in the order they came.
    static const std::vector<WorldLabel*>& LiveLabels(Scene& scene);
};

}  // namespace engine
