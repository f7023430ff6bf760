/*
 * Builds the shop card that trades a price for hammers and wires it to a currency convertor. The
 * card shows the reward at its right and, at its left, a button carrying the price. The convertor
 * gets these views, the fixed reward and a callback that works out the price from the forge's
 * current level index, so the offer follows the forge without being rebuilt.
 */
#include "game/ShopHammers.h"

#include "economy/reward/CurrencyConvertorController.h"
#include "economy/reward/ItemSubShowerShop.h"
#include "forge/craft/ForgeContent.h"
#include "forge/craft/SystemCraft.h"
#include "frame/Guide.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"

void BuildHammerOffer(engine::GameObject& shopContent, const UiKit& kit, const ForgeContent& content,
                      SystemCraft& forge) {
    using Korvel::system::Currency::CurrencyConvertorController;
    using Korvel::system::Currency::ItemSubShowerShop;
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    // Under the video offer's card (300 high at the top).
    const engine::Vec2 cardSize{900, 260};
    auto& card = kit.MakePanel(shopContent, "HammerOffer", theme.Color("panelLight"), cardSize);
    // Measured down from the top centre: with a padding of 20 the card starts 2 * 20 + 300 = 340
    // below the top, leaving one padding above and one below the video card.
    UiKit::Place(card.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -2 * pad - 300}, cardSize);
    engine::GameObject& c = card.gameObject();

    // Right to left: what the purchase gives, then the button with its price.
    ItemSubShowerShop& reward = ItemSubShowerShop::Build(c, kit, "Reward");
    UiKit::Place(reward.gameObject(), {1, 0.5f}, {1, 0.5f}, {-2 * pad, 0}, {300, 140});
    const engine::Vec2 buttonSize{360, 150};
    engine::Button& buy = kit.MakeButton(c, "Buy", "", theme.Color("buttonGreen"), buttonSize);
    UiKit::Place(buy.gameObject(), {0, 0.5f}, {0, 0.5f}, {2 * pad, 0}, buttonSize);
    ItemSubShowerShop& price = ItemSubShowerShop::Build(buy.gameObject(), kit, "Price");
    UiKit::Place(price.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 120});

    auto& offer = c.AddComponent<CurrencyConvertorController>();
    offer.convert_Btn = &buy;
    offer.neededItem = &price;
    offer.rewardItem = &reward;
    offer.currencyReward = content.hammerOffer;
    // A starting price for the level at build time; the callback below gives the price for later
    // levels.
    offer.currencyNeeded = content.HammerPriceAt(forge.indexProb);
    const engine::Ref<SystemCraft> forgeRef(&forge);
    // The forge is held through a Ref and checked at each call, with the first level's price as
    // the fallback. The content is held by plain reference, so it must outlive the offer.
    offer.priceNow = [&content, forgeRef] {
        return content.HammerPriceAt(forgeRef ? forgeRef->indexProb : 0);
    };
    offer.showGuide = [](const std::string& text, engine::Vec3 at) {
        // The guide is looked up when needed, and the hint is dropped if there is none.
        if (Guide* guide = Guide::Instance()) guide->Show(text, at);
    };
}
