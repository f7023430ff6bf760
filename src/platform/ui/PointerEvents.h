#pragma once
#include "platform/core/Math.h"

namespace engine {

class Canvas;

/// One pointer event as a UI handler sees it. Positions are in units of `canvas` (the
/// canvas of the object first hit by the press).
struct PointerEventData {
    const Canvas* canvas = nullptr;
    Vec2 position;
    Vec2 pressPosition;
    /// Movement since the previous event of this press.
    Vec2 delta;
    /// Engine screen coordinates (viewport pixels, origin bottom-left, y up).
    Vec2 screenPosition;
    /// Hold and release: the pointer is over the object that took the press.
    bool inside = false;
};

/// Press, hold and release of the pointer on an object (or below it, up to the first
/// handler). The press handler of the object hit receives them; a drag started by another
/// object cancels the press with an OnPointerUp.
class IPointerPressHandler {
public:
    virtual ~IPointerPressHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
    /// Each frame while the press lasts, after the press frame.
    virtual void OnPointerHold(const PointerEventData& /*event*/) {}
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

/// A release over the same handler that took the press, with no drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

/// Dragging: the first drag handler at or above the object hit takes the pointer once it
/// has moved past the drag threshold.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// On the press, before any drag (a scroll view stops its inertia here).
    virtual void OnInitializePotentialDrag(const PointerEventData& /*event*/) {}
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

}  // namespace engine
