#pragma once
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CameraController;

/// Keeps the fight in view: each frame the camera rig's horizontal place eases towards the
/// place nearest `homeX` that shows every fighter on the field (the fallen until their
/// bodies are gone) with `margin` to spare, and it is pushed further at once when one would
/// otherwise leave the view. The view never shows past the backdrop's extent.
class FightCamera : public engine::Component {
public:
    /// The horizontal extent of the fighters' positions.
    struct Span {
        float low, high;
    };

    engine::Ref<CameraController> rig;
    /// The backdrop's extent (world x).
    float fieldMinX = -4.5f, fieldMaxX = 4.5f;
    /// Room between a fighter's position and the view's edge: half a body with its bar.
    float margin = 0.45f;
    /// Where the view rests while the fight allows it.
    float homeX = 0;
    /// How fast the view eases towards its aim, per second.
    float follow = 3;

    /// The rig x nearest `x` at which a view `halfWidth` either side shows `span` with
    /// `margin` on both sides (the span's middle when it does not fit), then kept so the
    /// view stays within [fieldMin, fieldMax] (the field's middle when it is narrower).
    static float Contain(float x, std::optional<Span> span, float halfWidth, float margin, float fieldMin,
                         float fieldMax);
    /// The hero and the enemies on the field; none when nobody is.
    std::optional<Span> FightSpan();

    void LateUpdate() override;
};
