#pragma once
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"

namespace engine {

class Slider;

/// Lets the player set the Slider on the same object: a press jumps the value to the point
/// pressed and it follows the pointer while held. It takes the drags that start on it, so a
/// slider inside a scroll view moves instead of scrolling the view. Nothing while not
/// interactable.
class SliderDrag final : public Selectable, public IDragHandler {
public:
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& /*event*/) override {}

protected:
    void Pressed(const PointerEventData& event) override { Follow(event); }
    void Held(const PointerEventData& event) override { Follow(event); }

private:
    void Follow(const PointerEventData& event);
};

}  // namespace engine
