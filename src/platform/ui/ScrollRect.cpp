/*
 * Moves a content rectangle behind a view in answer to drags, wheel steps and direct positioning,
 * and animates it once released. The drag handlers write the position as events arrive; LateUpdate
 * turns that motion into a velocity, later glides or springs with it, and reports a changed
 * normalized position. Limits for drags, glides and wheel steps come from CalculateOffset, which
 * measures the content where it is now, so callers pass an intended move, not a target. While
 * dragging_ is set, LateUpdate and Scroll leave the position to the drag.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/ui/ExactComponent.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

float& Axis(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Critically damped spring toward `target` reaching it in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime, x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // The step reached or passed the target: land on it and drop the velocity, or the content
    // would swing to the other side.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

// How far content pulled `over` units past an edge shows: less and less the further it goes.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // The result keeps the sign of `over` and never reaches viewSize: in a view of 100, a pull of
    // 100 shows as about 35.
    return (1 - 1 / (std::abs(over) * 0.55f / viewSize + 1)) * viewSize * (over < 0 ? -1.f : 1.f);
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.get()) return v;
    return ExactComponent<RectTransform>(gameObject());
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    RectTransform* view = View();
    if (!view) return {};
    const Rect r = view->rect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    RectTransform* view = View();
    RectTransform* c = content.get();
    if (!view || !c) return {};
    // Inverted limits, so the first corner replaces both. Taking all four corners keeps the bounds
    // right when the content is rotated or scaled relative to the view.
    Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
             {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
    for (const Vec2& corner : c->WorldCorners()) {
        const Vec2 p = view->WorldToLocal(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    return b;
}

Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{0, 0};
    if (movementType == MovementType::Unrestricted || !content) return offset;
    const Bounds view = ViewBounds();
    Bounds c = ContentBounds();
    const Vec2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float lo = Axis(c.min, axis) + Axis(delta, axis), hi = Axis(c.max, axis) + Axis(delta, axis);
        // Content smaller than the view rests where its pivot puts it.
        const float extra = (Axis(view.max, axis) - Axis(view.min, axis)) - (hi - lo);
        // Widening the range to the view's length makes both offsets below equal. With a view of 0
        // to 100, content at 0 to 60 and pivot 1, lo becomes -40 and the offset 40, which rests
        // the content against the top.
        if (extra > 0) {
            lo -= extra * Axis(pivot, axis);
            hi += extra * (1 - Axis(pivot, axis));
        }
        const float minOffset = Axis(view.min, axis) - lo, maxOffset = Axis(view.max, axis) - hi;
        // At most one edge is corrected. Content at 20 to 220 in a view of 0 to 100 gives -20;
        // content at -150 to 50 gives 50. The tolerance keeps rounding errors from counting as
        // being out of place.
        if (minOffset < -0.001f)
            Axis(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            Axis(offset, axis) = maxOffset;
    }
    return offset;
}

Vec2 ScrollRect::ContentParentPoint(Vec2 canvasPoint) const {
    GameObject* parent = content ? content->gameObject().parent() : nullptr;
    if (!parent) return canvasPoint;
    // Undoes the parent's scale and rotation: under a parent scaled by 2, a pointer move of 10
    // canvas units is 5 units of anchored position.
    return parent->transform().InverseTransformPoint({canvasPoint.x, canvasPoint.y, 0}).xy();
}

void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content.get();
    if (!c) return;
    const Vec2 now = c->anchoredPosition();
    // A disabled axis keeps its present coordinate, whatever the caller computed for it.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (!(position == now)) c->SetAnchoredPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(const PointerEventData&) {
    // Stops the glide only; elastic content past an edge goes on springing back until OnBeginDrag
    // sets dragging_.
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(const PointerEventData& event) {
    if (!content) return;
    dragging_ = true;
    // From the press point, so the content stays under the finger from the first frame.
    pointerStart_ = ContentParentPoint(event.pressPosition);
    contentStart_ = content->anchoredPosition();
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    if (!dragging_ || !content) return;
    // Measured from the start of the drag rather than the last event, so resistance at an edge
    // does not build up and the content meets the finger again on the way back.
    Vec2 position = contentStart_ + (ContentParentPoint(event.position) - pointerStart_);
    const Vec2 offset = CalculateOffset(position - content->anchoredPosition());
    // This puts the content exactly at the edge; Elastic then gives back the damped part of the
    // pull.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        for (int axis = 0; axis < 2; ++axis)
            if (Axis(offset, axis) != 0)
                Axis(position, axis) -=
                    RubberDelta(Axis(offset, axis), Axis(view.max, axis) - Axis(view.min, axis));
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    // velocity_ is kept, as LateUpdate glides on with it.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.get();
    if (!c) return;
    const float dt = time().unscaledDeltaTime;
    // Also guards the division by dt below.
    if (dt <= 0) return;
    const Vec2 offset = CalculateOffset({0, 0});
    if (!dragging_ && (!(offset == Vec2{0, 0}) || !(velocity_ == Vec2{0, 0}))) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Axis(velocity_, axis);
            if (!(axis == 0 ? horizontal : vertical)) {
                v = 0;
                continue;
            }
            float& p = Axis(position, axis);
            // The spring comes before inertia and works without it, taking over the glide's
            // velocity so that the motion stays continuous at the edge.
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                p = SmoothDamp(p, p + Axis(offset, axis), v, elasticity, dt);
                if (std::abs(v) < 1) v = 0;
            } else if (inertia) {
                // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a
                // speed of 1000 is 135 after one second, however many frames that took.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentPosition(position);
    }
    if (dragging_ && inertia) {
        const Vec2 now = c->anchoredPosition();
        const Vec2 measured = (now - previous_) / dt;
        // Blending evens out jerky pointer input: a frame of 1/60 s counts for about a sixth, one
        // of 0.1 s or more replaces the old velocity.
        velocity_ = Lerp(velocity_, measured, std::min(1.f, dt * 10));
    }
    // Taken after this frame's own movement, so the next measurement covers only what happens from
    // here on.
    previous_ = c->anchoredPosition();
    const Vec2 normalized = normalizedPosition();
    // Comparing here catches changes from any source, including a resized content or view.
    if (!(normalized == lastNormalized_)) {
        lastNormalized_ = normalized;
        onValueChanged.Invoke(normalized);
    }
}

Vec2 ScrollRect::normalizedPosition() const {
    const Bounds view = ViewBounds(), c = ContentBounds();
    Vec2 out{0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float hidden =
            (Axis(c.max, axis) - Axis(c.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
        // With a view of 0 to 100 and content at -150 to 150, 200 units are hidden and the result
        // is 0.75. Content pulled past an edge gives values outside 0 to 1.
        if (hidden > 0.001f) Axis(out, axis) = (Axis(view.min, axis) - Axis(c.min, axis)) / hidden;
    }
    return out;
}

void ScrollRect::Scroll(float lines) {
    RectTransform* c = content.get();
    // During a drag the next OnDrag would overwrite the step, since it counts from contentStart_.
    if (!c || dragging_) return;
    const Vec2 delta = vertical ? Vec2{0, -lines * WheelLine} : Vec2{lines * WheelLine, 0};
    Vec2 position = c->anchoredPosition() + delta;
    position += CalculateOffset(position - c->anchoredPosition());
    velocity_ = {0, 0};
    SetContentPosition(position);
}

void ScrollRect::SetNormalizedPosition(int axis, float value) {
    RectTransform* c = content.get();
    if (!c || axis < 0 || axis > 1) return;
    const Bounds view = ViewBounds(), b = ContentBounds();
    const float hidden =
        (Axis(b.max, axis) - Axis(b.min, axis)) - (Axis(view.max, axis) - Axis(view.min, axis));
    if (hidden <= 0) return;
    // The inverse of normalizedPosition: 0.75 with 200 units hidden puts the content's lower edge
    // 150 below the view's.
    const float wantedMin = Axis(view.min, axis) - Clamp01(value) * hidden;
    Vec2 position = c->anchoredPosition();
    Axis(position, axis) += wantedMin - Axis(b.min, axis);
    // Bypasses SetContentPosition, so this also moves the content along an axis that is disabled
    // for scrolling.
    c->SetAnchoredPosition(position);
    velocity_ = {0, 0};
}

}  // namespace engine
