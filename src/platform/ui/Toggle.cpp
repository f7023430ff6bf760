/*
 * Flips a switch on a click and keeps its graphic, its group and its listeners in step, with
 * SetIsOn as the one place where the state changes.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    // The group switches the others off first, so their listeners run before this toggle's own.
    if (on)
        if (ToggleGroup* g = group_.get()) g->NotifyToggleOn(*this);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::SetGraphic(Graphic* graphic) {
    graphic_ = graphic;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = group_.get()) old->Unregister(*this);
    group_ = group;
    if (group) {
        group->Register(*this);
        // A toggle that joins while on wins over the one already on.
        if (isOn_) group->NotifyToggleOn(*this);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData& /*event*/) {
    if (!ConsumeClick()) return;
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->Unregister(*this);
}

}  // namespace engine
