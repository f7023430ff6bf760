#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class CanvasGroup;

/// Base of the widgets a player presses: the interactable state and its visual (a tint of
/// the target graphic: normal, pressed while the pointer is held over it, disabled).
///
/// Owners listen to the public events of the subclasses; subclasses override the protected
/// handlers. Input that reaches a widget that is not interactable (its own flag, or a
/// CanvasGroup above it) is dropped at the top of each handler.
class Selectable : public Component, public IPointerPressHandler {
public:
    struct ColorBlock {
        Color normal = Color::White();
        Color pressed{0.78f, 0.78f, 0.78f, 1};
        Color disabled{0.78f, 0.78f, 0.78f, 0.5f};
    };
    enum class State { Normal, Pressed, Disabled };

    ColorBlock colors;

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    /// Its own flag and every CanvasGroup above it.
    bool IsInteractable() const;
    /// The graphic the state tints (the object's own graphic by default).
    void SetTargetGraphic(Graphic* graphic) { target_ = graphic; }
    Graphic* targetGraphic() const;
    /// Held down, whether the pointer is over it or not.
    bool isPressed() const { return pressed_; }
    State state() const;

    void OnPointerDown(const PointerEventData& event) final;
    void OnPointerHold(const PointerEventData& event) final;
    void OnPointerUp(const PointerEventData& event) final;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

protected:
    virtual void Pressed(const PointerEventData& /*event*/) {}
    virtual void Held(const PointerEventData& /*event*/) {}
    virtual void Released(const PointerEventData& /*event*/) {}
    void RefreshVisual();
    /// True once for a release that ends a press this widget took and kept: turning it
    /// non-interactable or hiding it in between cancels the press.
    bool ConsumeClick();

private:
    bool interactable_ = true;
    bool pressed_ = false;
    bool inside_ = false;
    bool clickArmed_ = false;
    Ref<Graphic> target_;
    // Asked every frame: the object's first graphic stays its first until it is destroyed,
    // and the scene's list of live canvas groups never moves.
    mutable Ref<Graphic> ownGraphic_;
    mutable const std::vector<CanvasGroup*>* liveGroups_ = nullptr;
};

}  // namespace engine
