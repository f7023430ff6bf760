#pragma once
#include <functional>
#include <string>

#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}

namespace Korvel::system::Currency {

class ItemSubShowerShop;

/// A shop button that pays one currency for another; the reward flies in as 8 icons.
class CurrencyConvertorController : public engine::Component {
public:
    static constexpr const char* NotEnoughText = "آیتم کافی نداری";

    engine::Ref<engine::Button> convert_Btn;
    engine::Ref<ItemSubShowerShop> neededItem;
    engine::Ref<ItemSubShowerShop> rewardItem;
    CurrencyNeeded currencyNeeded;
    CurrencyNeeded currencyReward;
    /// The guide bubble (Guide::Show), wired by the scene: a refusal at a world position.
    std::function<void(const std::string&, engine::Vec3)> showGuide;
    /// The price as it stands, for an offer whose price follows the player's progress;
    /// unset: `currencyNeeded` as authored. Read when the offer shows and at each convert.
    std::function<CurrencyNeeded()> priceNow;

    void Start() override;
    void OnEnable() override;
    void Convert();
    /// Takes the price from `priceNow` (when set) and shows both amounts.
    void Refresh();
};

}  // namespace Korvel::system::Currency
