/*
 * Builds and fills a small amount display with the count on the left and the currency's icon on
 * the right. Build only lays out the parts and stores references to them; Init must follow to give
 * them a real currency and amount, and can be called again to show another one.
 */
#include "economy/reward/ItemSubShowerShop.h"

#include "frame/kit/UiKit.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "economy/reward/CurrencyIcon.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Korvel::system::Currency {

ItemSubShowerShop& ItemSubShowerShop::Build(engine::GameObject& parent, const UiKit& kit, std::string name) {
    const UiTheme& theme = kit.theme();
    const float iconSize = theme.Size("iconMedium");
    engine::GameObject& root = kit.MakeRect(parent, std::move(name), {iconSize * 2, iconSize});
    engine::UiImage& icon = kit.MakeIcon(root, "Icon", "Coin", {iconSize, iconSize});
    // The root is two icon sizes wide, so the icon fills the right half and the count the left: an
    // icon size of 64 gives a 128 by 64 root.
    UiKit::Place(icon.gameObject(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {iconSize, iconSize});
    engine::Text& count = kit.MakeLabel(root, "Count", "", theme.Size("textNormal"), theme.Color("text"),
                                        {iconSize, iconSize}, engine::HAlign::Right, true, true);
    UiKit::Place(count.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {iconSize, iconSize});
    auto& shop = root.AddComponent<ItemSubShowerShop>();
    shop.icon_img = icon;
    shop.count_txt = count;
    return shop;
}

void ItemSubShowerShop::Init(const CurrencyNeeded& value) {
    // Each reference is tested on its own, so a display with only an icon or only a text still
    // works.
    if (engine::UiImage* icon = icon_img.get()) SetCurrencyIcon(*icon, value.GetSprite());
    if (engine::Text* text = count_txt.get()) text->SetText(FormatCashInt(value.count));
    gameObject().SetActive(true);
}

void ItemSubShowerShop::Hide() { gameObject().SetActive(false); }

bool ItemSubShowerShop::GetState() const { return gameObject().activeSelf(); }

}  // namespace Korvel::system::Currency
