#pragma once
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/Selectable.h"

namespace engine {

class ToggleGroup;

/// An on/off switch: a click flips it; `graphic` (the check mark) is shown only while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    /// Told the new value after every change (also from SetIsOn unless asked not to).
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on, bool notify = true);
    void SetGraphic(Graphic* graphic);
    void SetGroup(ToggleGroup* group);
    ToggleGroup* group() const { return group_.get(); }

    void OnPointerClick(const PointerEventData& event) final;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void ShowGraphic();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
