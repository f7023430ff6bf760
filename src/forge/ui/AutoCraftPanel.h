#pragma once
#include "core/ObjectPool.h"
#include "forge/ui/UpgradeForgeUiItem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class AutoCraft;
class DropDown;
class UiKit;
namespace engine {
class Button;
class GameObject;
class Text;
class Toggle;
}  // namespace engine

/// The auto-craft panel: a switch per era of the current forge level (its chance beside
/// it), the count of items per craft, the "keep only what beats the equipped item" rule,
/// and the start button. It draws what `AutoCraft` asks for through its events.
class AutoCraftPanel : public engine::Component {
public:
    Korvel::Tool::ObjectPool::ObjectPool<UpgradeForgeUiItem> progesbarsPool;
    engine::Ref<engine::GameObject> root;
    engine::Ref<DropDown> dropdownCountMake;
    engine::Ref<engine::Toggle> keepBetter_toggle;
    engine::Ref<engine::Toggle> wearBetter_toggle;
    engine::Ref<engine::Button> active_btn;
    engine::Ref<engine::Text> active_txt;
    engine::Ref<engine::Button> close_btn;
    engine::Ref<AutoCraft> autoCraft;

    /// Subscribes to the auto mode's events and wires the buttons.
    void Bind(AutoCraft& mode);
    void Open();
    void Close();
    void ShowDropDown();

    static AutoCraftPanel& Build(engine::GameObject& parent, const UiKit& kit);
};
