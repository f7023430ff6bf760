/*
 * Turns pointer events into a pressed state, a tint and calls to the subclass hooks. The down and
 * hold handlers drop input while the widget is not interactable, then update the flags and the
 * tint before the hook runs, so a hook sees the new state. clickArmed_ outlives the release, so a
 * click delivered after OnPointerUp can still be claimed through ConsumeClick.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

void Selectable::SetInteractable(bool value) {
    if (interactable_ == value) return;
    interactable_ = value;
    // Cancels a press under way: making the widget interactable again before the release neither
    // resumes the holds nor lets the click through.
    if (!value) pressed_ = clickArmed_ = false;
    RefreshVisual();
}

bool Selectable::IsInteractable() const {
    if (!interactable_) return false;
    // Few groups live in a scene, and fewer turn interaction off: ask them, not the objects above.
    if (!liveGroups_) liveGroups_ = &CanvasGroup::LiveGroups(scene());
    for (const CanvasGroup* group : *liveGroups_)
        if (!group->interactable &&
            (&group->gameObject() == &gameObject() || gameObject().IsChildOf(group->gameObject())))
            return false;
    return true;
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = target_.get()) return g;
    if (Graphic* g = ownGraphic_.get()) return g;
    Graphic* g = gameObject().GetComponent<Graphic>();
    // A null result is cached too but not trusted: the lookup repeats until the object has a
    // graphic.
    ownGraphic_ = g;
    return g;
}

Selectable::State Selectable::state() const {
    if (!IsInteractable()) return State::Disabled;
    // Sliding off the widget shows Normal while isPressed() stays true; sliding back shows Pressed
    // again.
    return pressed_ && inside_ ? State::Pressed : State::Normal;
}

void Selectable::RefreshVisual() {
    Graphic* g = targetGraphic();
    if (!g) return;
    switch (state()) {
        case State::Normal:
            g->SetTint(colors.normal);
            break;
        case State::Pressed:
            g->SetTint(colors.pressed);
            break;
        case State::Disabled:
            g->SetTint(colors.disabled);
            break;
    }
}

void Selectable::OnPointerDown(const PointerEventData& event) {
    if (!IsInteractable()) return;
    pressed_ = true;
    clickArmed_ = true;
    inside_ = true;
    RefreshVisual();
    Pressed(event);
}

void Selectable::OnPointerHold(const PointerEventData& event) {
    if (!pressed_ || !IsInteractable()) return;
    inside_ = event.inside;
    RefreshVisual();
    Held(event);
}

void Selectable::OnPointerUp(const PointerEventData& event) {
    // Read before the reset, so Released runs only for a press that was taken and not cancelled.
    const bool was = pressed_;
    pressed_ = false;
    inside_ = false;
    RefreshVisual();
    if (was && IsInteractable()) Released(event);
}

void Selectable::OnEnable() {
    RefreshVisual();
}

bool Selectable::ConsumeClick() {
    const bool armed = clickArmed_;
    // Disarmed even when the click is refused, so one press yields at most one click.
    clickArmed_ = false;
    return armed && isActiveAndEnabled() && IsInteractable();
}

void Selectable::OnDisable() {
    pressed_ = clickArmed_ = false;
    inside_ = false;
    RefreshVisual();
}

// A CanvasGroup above may change at any time; the visual follows it (a cheap look: the
// scene knows its groups).
void Selectable::Update() {
    RefreshVisual();
}

}  // namespace engine
