#pragma once
#include <array>

#include "companions/PowerUpUiItem.h"
#include "core/ObjectPool.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace Korvel::system::Currency {
class CurrencyGroupShower;
}
class PowerUpDetailPanel;
class PowerUpManager;
class UiKit;

/// The power screen: the three selection slots (a selected power, "خالی" for an open
/// slot, the place that opens a locked one), the collection of owned powers, the summon
/// button with its price (enabled only when affordable) and the detail panel.
class PowerUpUi : public engine::Component {
public:
    engine::Ref<engine::GameObject> root;
    Korvel::Tool::ObjectPool::ObjectPool<PowerUpUiItem> _pool;
    engine::Ref<engine::Button> _close_btn, _buy_btn;
    engine::Ref<Korvel::system::Currency::CurrencyGroupShower> _price;
    std::array<engine::Ref<PowerUpUiItem>, 3> _sellectedItem;
    engine::Ref<PowerUpDetailPanel> detailPanel;
    int CountSellected = 0;

    void Start() override;
    void Show();
    void Hide();

    /// The screen (hidden) in `dialogs`, its detail panel and summon-level panel, bound
    /// to `manager`.
    static PowerUpUi& Build(engine::GameObject& dialogs, const UiKit& kit, PowerUpManager& manager);
};
