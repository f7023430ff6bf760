#pragma once
#include <array>
#include <functional>

#include "core/Vector2Int.h"

#include "companions/PetUiItem.h"
#include "core/ObjectPool.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Korvel::system::Currency {
class CurrencyGroupShower;
}
class PetManager;
class PowerUpUiItem;
class UiKit;

/// The pet screen: the three slot labels, the owned pets (the newest first), the summon
/// button with its price and the summon-level panel.
class PetUi : public engine::Component {
public:
    /// Pets listed at most; the count of all shows above them.
    static constexpr int Listed = 12;

    engine::Ref<engine::GameObject> root;
    Korvel::Tool::ObjectPool::ObjectPool<PetUiItem> _pool;
    engine::Ref<engine::Button> _close_btn, _buy_btn;
    engine::Ref<Korvel::system::Currency::CurrencyGroupShower> _price;
    engine::Ref<engine::Text> count_txt;
    std::array<engine::Ref<PowerUpUiItem>, 3> _sellectedItem;
    /// Whether a (stage, level) place is reached; unset: every slot reads open.
    std::function<bool(Vector2Int)> chekUnlock;

    void Start() override;
    void Show();
    /// Redraws when on show.
    void Refresh();
    void Hide();

    static PetUi& Build(engine::GameObject& dialogs, const UiKit& kit, PetManager& manager);
};
