#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Korvel::system::Currency {

/// A balance display as the currency registry sees it: a target for flying reward icons.
/// The balance bar (CurrencyShowerController) implements it.
class ICurrencyShower : public engine::Component {
public:
    /// Where flying icons aim: the display's icon, else its text, else the display itself.
    virtual engine::Vec3 posShow() const = 0;
};

}  // namespace Korvel::system::Currency
