#pragma once
#include <vector>

#include "core/ObjectPool.h"
#include "forge/ui/UpgradeForgeUiItem.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class ProgesbarByNameUI;
class SystemCraft;
class UiKit;
namespace Korvel::system::Currency {
class CurrencyGroupShower;
}
namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

/// The forge-upgrade panel: every era row with its chance at this forge level and the next
/// ("???" for eras that cannot drop yet), the payment progress, and the one action the
/// level-up stands at: pay the next step, start the wait, skip it with gems, or apply it.
class UpgardeForgeUi : public engine::Component {
public:
    Korvel::Tool::ObjectPool::ObjectPool<UpgradeForgeUiItem> progesbarsPool;
    engine::Ref<ProgesbarByNameUI> progesbar;
    engine::Ref<engine::Button> close_btn;
    engine::Ref<engine::Animator> txtAni;
    engine::Ref<engine::Text> nowLvl_txt;
    engine::Ref<engine::Text> nextLvl_txt;
    engine::Ref<engine::Button> upgrade_btn;
    engine::Ref<engine::Text> titleUpgrade_txt;
    engine::Ref<Korvel::system::Currency::CurrencyGroupShower> price;
    engine::Ref<Korvel::system::Currency::CurrencyGroupShower> skipPrice;
    engine::Ref<engine::Button> skip_btn;
    engine::Ref<engine::Text> timerSkip_txt;
    std::vector<engine::Ref<UpgradeForgeUiItem>> cashItems;
    engine::Ref<engine::GameObject> root;

    void Awake() override;
    /// Redraws the panel for the forge's level, opened; with `animation` the rows shake in.
    void Show(SystemCraft& systemCraft, bool animation);
    /// While the wait runs: its time left and progress on the bar and the skip price.
    void FixedUpdate() override;
    void Upgrade();
    void AddUpgrade();
    /// Skips with gems when they suffice; otherwise the bubble "الماس کافی نداری".
    void Skip();
    void Hide();

    static UpgardeForgeUi& Build(engine::GameObject& parent, const UiKit& kit);

private:
    engine::Routine Animation();
    void Rewire(engine::Button* button, void (UpgardeForgeUi::*action)());

    engine::Ref<SystemCraft> systemCraft_;
    engine::RoutineId animation_ = 0;
};
