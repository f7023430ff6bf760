#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Korvel::system::Currency {

struct CurrencyNeeded;

/// The flying-icon effect as the currency registry sees it. The reward display
/// (RewardShower) implements it; it attaches itself to the registry while enabled.
class IRewardShower : public engine::Component {
public:
    /// Flies `count` icons from `startPos` to `position`, each crediting value.count ÷ count
    /// of value's currency (with the analytics labels) when it lands.
    virtual void Show(const CurrencyNeeded& value, const std::string& category, const std::string& item,
                      engine::Vec3 startPos, engine::Vec3 position, int count) = 0;
};

}  // namespace Korvel::system::Currency
