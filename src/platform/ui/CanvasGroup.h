#pragma once
#include <vector>

#include "platform/anim/IAnimatedColor.h"
#include "platform/core/Component.h"

namespace engine {

class Scene;

/// Settings for a whole branch of the UI: `alpha` multiplies everything drawn below it,
/// `interactable` off disables every selectable below, `blocksRaycasts` off lets pointer
/// rays pass through the branch. Nested groups multiply and combine. Animation clips that
/// fade the object drive `alpha`.
class CanvasGroup final : public Component, public IAnimatedColor {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    Color GetAnimatedColor() const override { return {1, 1, 1, alpha}; }
    void SetAnimatedColor(Color c) override { alpha = c.a; }
    float GetAnimatedAlpha() const override { return alpha; }
    void SetAnimatedAlpha(float a) override { alpha = a; }

    void OnEnable() override;
    void OnDisable() override;
    /// The scene's active and enabled groups: a selectable asks them instead of searching
    /// every object above it each frame.
    static const std::vector<CanvasGroup*>& LiveGroups(Scene& scene);
};

}  // namespace engine
