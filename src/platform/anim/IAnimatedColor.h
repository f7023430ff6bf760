#pragma once
#include "platform/core/Math.h"

namespace engine {

/// Implemented by components that show a colour (sprites, images, labels) so that
/// animation clips can drive it. The animator drives the first such component on the
/// target object. Alpha defaults to the colour's alpha; a component that fades a whole
/// group (its children too) overrides the alpha pair.
class IAnimatedColor {
public:
    virtual ~IAnimatedColor() = default;
    virtual Color GetAnimatedColor() const = 0;
    virtual void SetAnimatedColor(Color color) = 0;
    virtual float GetAnimatedAlpha() const { return GetAnimatedColor().a; }
    virtual void SetAnimatedAlpha(float alpha) {
        Color c = GetAnimatedColor();
        c.a = alpha;
        SetAnimatedColor(c);
    }
};

}  // namespace engine
