#pragma once
#include "platform/core/Event.h"
#include "platform/ui/Selectable.h"

namespace engine {

/// A push button: `onClick` fires when a press that started on the button is released
/// over it, with no drag taken by something else in between, while it is interactable.
class Button : public Selectable, public IPointerClickHandler {
public:
    /// Listeners in the order added; Clear, Add and Remove as the owner needs.
    Event<> onClick;

    /// Clicks it as a player would (scripts, tests); nothing when not interactable.
    void Press();

    void OnPointerClick(const PointerEventData& event) final;

protected:
    /// Runs the click: by default `onClick`.
    virtual void Clicked() { onClick.Invoke(); }
};

}  // namespace engine
