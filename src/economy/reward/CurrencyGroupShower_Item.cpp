/*
 * Builds and drives one label made of a text and an icon. The registered factory creates the
 * object and links both parts to the component; the Show overloads fill them and decide whether
 * the icon is visible, and Hide empties and deactivates the item for its next use. Either part may
 * be missing, in which case its updates are skipped.
 */
#include "economy/reward/CurrencyGroupShower_Item.h"

#include "frame/kit/UiKit.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "economy/reward/CurrencyIcon.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Korvel::system::Currency {

void CurrencyGroupShower_Item::RegisterPrefab(engine::Scene& scene, const UiKit& kit) {
    // The factory runs later and holds only this pointer, so the kit must outlive every use of the
    // prefab.
    const UiKit* k = &kit;
    scene.RegisterPrefab(PrefabName, [k](engine::Scene& s, engine::GameObject* parent) -> engine::GameObject& {
        const UiTheme& theme = k->theme();
        const float iconSize = theme.Size("iconSmall");
        const engine::Vec2 size{theme.Size("currencyItemWidth"), theme.Size("currencyItemHeight")};
        // With a parent the item is made as a sized rectangle under it; without one it is a plain
        // scene object and the size is not applied to it.
        engine::GameObject& root = parent ? k->MakeRect(*parent, PrefabName, size) : s.CreateObject(PrefabName);
        // The sprite is a placeholder until Show sets the currency's own icon.
        engine::UiImage& icon = k->MakeIcon(root, "Icon", "Coin", {iconSize, iconSize});
        UiKit::Place(icon.gameObject(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {iconSize, iconSize});
        engine::Text& count = k->MakeLabel(root, "Count", "", theme.Size("textNormal"), theme.Color("text"),
                                           {size.x - iconSize, size.y}, engine::HAlign::Right, true, true);
        // The extra 8 keeps the text off the icon: an item 120 wide with an icon of 32 leaves 80
        // for the text.
        UiKit::Place(count.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {size.x - iconSize - 8, size.y});
        auto& item = root.AddComponent<CurrencyGroupShower_Item>();
        item.icon_img = icon;
        item.count_Txt = count;
        return root;
    });
}

void CurrencyGroupShower_Item::Show(const CurrencyNeeded& value) {
    gameObject().SetActive(true);
    // Returns before the sprite is touched, so a free item keeps its former sprite, hidden.
    if (value.count.IsZero()) {
        SetText(FreeText);
        SetIconShown(false);
        return;
    }
    SetText(FormatCash(value.count));
    // The sprite is changed before the icon is shown, because a reused item may still hold another
    // currency's icon.
    if (engine::UiImage* icon = icon_img.get()) SetCurrencyIcon(*icon, value.GetSprite());
    SetIconShown(true);
}

void CurrencyGroupShower_Item::Show(const std::string& text) {
    SetText(text);
    SetIconShown(false);
}

void CurrencyGroupShower_Item::Show(const std::string& text, const std::string& icon) {
    gameObject().SetActive(true);
    SetText(text);
    if (engine::UiImage* image = icon_img.get()) SetCurrencyIcon(*image, icon);
    SetIconShown(true);
}

// Text and icon are reset too, so a reused item does not start with its former content.
void CurrencyGroupShower_Item::Hide() {
    gameObject().SetActive(false);
    SetText("");
    SetIconShown(false);
}

// Reads the item's own active flag, the one that Show and Hide switch.
bool CurrencyGroupShower_Item::GetState() { return gameObject().activeSelf(); }

// Switches the icon's own object, so the text and the item stay as they are.
void CurrencyGroupShower_Item::SetIconShown(bool shown) {
    if (engine::UiImage* icon = icon_img.get()) icon->gameObject().SetActive(shown);
}

void CurrencyGroupShower_Item::SetText(const std::string& text) {
    if (engine::Text* label = count_Txt.get()) label->SetText(text);
}

}  // namespace Korvel::system::Currency
