/*
 * Runs an exchange offer: Refresh shows the price and the reward, and Convert charges the one to
 * grant the other.
 */
#include "economy/reward/CurrencyConvertorController.h"

#include "economy/currency/CurrencyManager.h"
#include "economy/reward/ItemSubShowerShop.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"

namespace Korvel::system::Currency {

void CurrencyConvertorController::Start() {
    if (engine::Button* button = convert_Btn.get())
        button->onClick.Add(engine::Callback<>::Bind(this, &CurrencyConvertorController::Convert));
    Refresh();
}

void CurrencyConvertorController::OnEnable() {
    Refresh();
}

void CurrencyConvertorController::Refresh() {
    // Overwrites the authored price, which stays in use only while `priceNow` is unset.
    if (priceNow) currencyNeeded = priceNow();
    if (ItemSubShowerShop* needed = neededItem.get()) needed->Init(currencyNeeded);
    if (ItemSubShowerShop* reward = rewardItem.get()) reward->Init(currencyReward);
}

void CurrencyConvertorController::Convert() {
    const engine::Vec3 at = convert_Btn ? convert_Btn->transform().position() : transform().position();
    // Read again because the price may have moved since it was last shown; the charge follows the
    // current one.
    if (priceNow) currencyNeeded = priceNow();
    if (currencyNeeded.Use("", "")) {
        if (CurrencyManager* manager = CurrencyManager::Instance())
            manager->AddCurrency(currencyReward, at, "Shop", currencyReward.name, 8);
        // The purchase itself may change the next price, so both amounts are shown anew.
        Refresh();
        return;
    }
    if (showGuide) showGuide(NotEnoughText, at);
}

}  // namespace Korvel::system::Currency
