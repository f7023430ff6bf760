/*
 * Tracks the toggles of a group and, when one reports that it is on, switches the rest off.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle& toggle) {
    for (auto& t : toggles_)
        if (t.get() == &toggle) return;
    toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Also sweeps out references whose toggle is gone.
    std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // A copy: switching one off runs its listeners, which may change the group.
    const auto toggles = toggles_;
    // Listeners of the others are told even if the new one was set silently. Switching off does
    // not call back into the group, so this cannot recurse.
    for (const auto& t : toggles)
        if (Toggle* other = t.get(); other && other != &toggle) other->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

}  // namespace engine
