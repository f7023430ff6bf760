#pragma once
#include "economy/mission/DailyMission.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class UiKit;
namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
namespace Korvel::system::Currency {
class CurrencyGroupShower_Item;
}

/// The mission widget: the current mission's text, progress and reward, or, once it is
/// complete, the claim button with the reward.
class DailyMissionShower : public engine::Component {
public:
    engine::Ref<engine::Text> countDone_txt;
    engine::Ref<engine::Text> name_txt;
    engine::Ref<Korvel::system::Currency::CurrencyGroupShower_Item> reward;
    engine::Ref<engine::GameObject> readyRewardObj;
    engine::Ref<engine::Button> claim_btn;
    engine::Ref<Korvel::system::Currency::CurrencyGroupShower_Item> rewardClaim;

    /// The claim button calls `callback` only.
    void Init(engine::Callback<> callback);
    /// Shown with `item`; `missionReward` may be none (nothing shows as reward then).
    void UpdateShow(const DailyMission::Item& item, const std::string& doneValue,
                    const Korvel::system::Currency::CurrencyNeeded* missionReward);
    void Hide();

    /// Builds the widget (hidden) under `parent`, placed by the caller.
    static DailyMissionShower& Build(engine::GameObject& parent, const UiKit& kit, engine::Vec2 size);
};
