/*
 * Sets the Slider on the same object to the value under the pointer, from presses, holds and drags
 * alike.
 */
#include "platform/ui/SliderDrag.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"

namespace engine {

void SliderDrag::OnBeginDrag(const PointerEventData& event) {
    if (IsInteractable()) Follow(event);
}

void SliderDrag::OnDrag(const PointerEventData& event) {
    if (IsInteractable()) Follow(event);
}

void SliderDrag::Follow(const PointerEventData& event) {
    // A point reported by both hold and drag notifies once, since SetValue ignores an equal value.
    if (auto* slider = gameObject().GetComponent<Slider>(); slider && slider->isActiveAndEnabled())
        slider->SetValue(slider->ValueAt(event.position));
}

}  // namespace engine
