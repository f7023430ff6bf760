#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class RectTransform;

/// A scroll view: dragging moves `content` inside `viewport` (the object's own rectangle
/// when none), along the enabled axes. Past the edges the content is held (Clamped), or
/// follows the finger less and springs back in `elasticity` seconds (Elastic). Released,
/// it glides on with its velocity, which decays by `decelerationRate` per second. Put a
/// RectMask on the viewport to clip what lies outside it.
class ScrollRect : public Component, public IDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    bool horizontal = false;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    /// The normalised position after it changed.
    Event<Vec2> onValueChanged;

    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }
    /// Per axis, 0 = the content's left / bottom edge shows, 1 = its right / top edge; 0
    /// along an axis where the content fits.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(int axis, float value);
    /// A mouse wheel: moves the content by `lines` lines (up positive, so the content
    /// moves down and what lies above comes into view), held inside the view.
    void Scroll(float lines);
    static constexpr float WheelLine = 120;  ///< canvas units a wheel line moves

    void OnInitializePotentialDrag(const PointerEventData& event) override;
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Bounds {
        Vec2 min, max;
    };
    RectTransform* View() const;
    /// The content's and the view's rectangles in the view's local space.
    Bounds ContentBounds() const;
    Bounds ViewBounds() const;
    /// How far the content, moved by `delta`, must move back to stay inside the view.
    Vec2 CalculateOffset(Vec2 delta) const;
    /// A canvas point in the space the content's anchored position lives in.
    Vec2 ContentParentPoint(Vec2 canvasPoint) const;
    void SetContentPosition(Vec2 position);

    bool dragging_ = false;
    Vec2 pointerStart_, contentStart_, previous_, velocity_;
    Vec2 lastNormalized_{-1, -1};
};

}  // namespace engine
