#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {

class Toggle;

/// Keeps at most one of its toggles on; with `allowSwitchOff` off, the one that is on
/// cannot be switched off by a click.
class ToggleGroup final : public Component {
public:
    bool allowSwitchOff = false;

    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    /// Switches every other toggle of the group off.
    void NotifyToggleOn(Toggle& toggle);
    bool AnyTogglesOn() const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
