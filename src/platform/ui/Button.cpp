/*
 * Clicks from code and clicks from the pointer pass separate guards and meet in the overridable
 * Clicked.
 */
#include "platform/ui/Button.h"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    Clicked();
}

void Button::OnPointerClick(const PointerEventData& /*event*/) {
    if (ConsumeClick()) Clicked();
}

}  // namespace engine
