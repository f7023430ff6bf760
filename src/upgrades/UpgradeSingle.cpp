/*
 * Shows a single upgrade with its buy button and keeps that button in step with the player's
 * balance. Show takes the data, fills the widgets and subscribes to the currency of the current
 * price; each balance change then leads back to UpdateBtn. A bought level runs Show again, because
 * the price, and even its currency, may differ at the new level. OnEnable and OnDisable start and
 * stop the subscription, so a hidden panel does not react to balances. The static builder at the
 * end lays out the merge dialog and wires one such component into it.
 */
#include "upgrades/UpgradeSingle.h"

#include "economy/currency/BigDoubleExtensions.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/reward/CurrencyGroupShower_Item.h"
#include "frame/UIBase.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "presentation/LanguageController.h"
#include "upgrades/UpgradeData.h"

namespace Korvel::Tool::Upgrade {

using Korvel::system::Currency::CurrencyManager;

// Serves both to open an upgrade and to redraw it after a purchase. The data is kept by address
// and must outlive its use here; without a current level nothing is drawn.
void UpgradeSingle::Show(UpgradeData* upgrade) {
    data = upgrade;
    SetOnlyClick(upgrade_btn, engine::Callback<>::Bind(this, &UpgradeSingle::Upgrade));
    const UpgradeData::Level* level = data ? data->nowLevel() : nullptr;
    if (!level) return;
    // At the last level the button is switched off directly and the price field carries MaxText
    // instead of an amount. Otherwise UpdateBtn decides by the balance.
    if (data->max()) {
        if (upgrade_btn) upgrade_btn->SetInteractable(false);
        if (price) price->Show(MaxText);
    } else {
        if (price) price->Show(level->price);
        UpdateBtn();
    }
    // The object takes the upgrade's name, which is why the builder gives this component an object
    // of its own.
    gameObject().SetName(data->assetName);
    if (name_txt)
        if (auto* language = LanguageController::Instance())
            name_txt->SetText(language->GetString(data->Name));
    if (icon_img)
        if (const UiKit* kit = scene().Service<UiKit>()) icon_img->sprite = kit->SpriteNamed(level->sprite);
    // Never more texts than the level has values.
    for (size_t i = 0; i < value_txt.size() && i < level->values.size(); ++i)
        if (value_txt[i]) value_txt[i]->SetText(FormatCash(level->values[i].value));
    // The new level may be priced in another currency, so the subscription is renewed here. While
    // the component is inactive this is left to OnEnable.
    if (isActiveAndEnabled()) Listen(true);
}

// Show runs before `upgraded`, so whoever is told of the purchase finds the panel already at the
// new level.
void UpgradeSingle::Upgrade() {
    if (!data || !data->LevelUp()) return;
    Show(data);
    if (upgraded) upgraded();
}

// Asks the manager afresh rather than using the amount a balance event brings, so the same check
// serves Show and the events.
void UpgradeSingle::UpdateBtn() {
    if (!upgrade_btn || !data) return;
    const UpgradeData::Level* level = data->nowLevel();
    CurrencyManager* currencies = CurrencyManager::Instance();
    // The order of the tests matters: `level` is checked before its price is read, and
    // `currencies` before it is asked. If either is missing, the button is off.
    upgrade_btn->SetInteractable(level && !data->max() && currencies && currencies->ChekCount(level->price));
}

void UpgradeSingle::OnEnable() {
    Listen(true);
}
void UpgradeSingle::OnDisable() {
    Listen(false);
}

// Moves the subscription to the currency of the current price, or drops it when `on` is false or
// there is no level. `listening_` remembers what was subscribed, because `data` may already point
// to another price by now. Going from currency 0 to currency 2, it removes 0 and then adds 2.
void UpgradeSingle::Listen(bool on) {
    CurrencyManager* currencies = CurrencyManager::Instance();
    if (!currencies) return;
    // Created once and kept, so that RemoveEvent is given the same callback AddEvent received. It
    // captures `this`, so the subscription must not outlive the component.
    if (!balanceChanged_) balanceChanged_ = engine::Callback<BigDouble>([this](BigDouble) { UpdateBtn(); });
    // Removing before adding keeps repeated calls from stacking subscriptions. The test is `>= 0`
    // because 0 is a valid currency.
    if (listening_ >= 0) currencies->RemoveEvent(listening_, balanceChanged_, nullptr);
    listening_ = -1;
    const UpgradeData::Level* level = data ? data->nowLevel() : nullptr;
    if (!on || !level) return;
    listening_ = level->price.type;
    currencies->AddEvent(listening_, balanceChanged_, nullptr);
}

// Builds the dialog around two components: a UIBase on the holder, which gets the root and the
// close button, and the UpgradeSingle inside the body, which is returned. The upgrade itself is
// not set here, so Show must follow.
UpgradeSingle& UpgradeSingle::BuildMergePanel(engine::GameObject& canvas, const UiKit& kit) {
    using Default = Korvel::SpecialData::Language::Default;
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");
    const float width = theme.Size("dialogWidth");
    const float inner = width - 2 * pad;
    const float large = 2 * theme.Size("iconLarge");
    const float rowHeight = theme.Size("iconMedium") + pad;
    const float hint = 2.2f * theme.Size("textNormal");
    const float height = pad + buttonHeight + spacing + large + spacing + buttonHeight + spacing + hint +
                         spacing + 2 * (rowHeight + spacing) + theme.Size("currencyItemHeight") + spacing +
                         buttonHeight + 2 * pad;

    const DialogParts dialog = MakeDialog(kit, canvas, "MergePanel", {width, height}, "");
    auto& panel = dialog.holder.AddComponent<UIBase>();
    panel.root = &dialog.root;
    panel.close_btn = &dialog.close;
    Localise(dialog.title, Default::Evolution);
    engine::GameObject& body = dialog.body;
    // On an object of its own: it takes the name of the table it shows.
    auto& single = kit.MakeRect(body, "Single", {0, 0}).AddComponent<UpgradeSingle>();
    float y = height / 2 - pad - buttonHeight - spacing;
    // Places an object centred below the previous one, then moves `y` past it. The order of the
    // calls is therefore the order on screen, and each call needs its share in `height`.
    const auto row = [&](engine::GameObject& object, float w, float h) {
        UiKit::Place(object, {0.5f, 0.5f}, {0.5f, 1}, {0, y}, {w, h});
        y -= h + spacing;
    };

    engine::UiImage& glow = kit.MakePanel(body, "Glow", theme.Color("accent"), {large, large}, "glow");
    engine::UiImage& icon =
        kit.MakeIcon(glow.gameObject(), "Icon", "evolution", {large * 0.75f, large * 0.75f});
    row(glow.gameObject(), large, large);
    single.icon_img = &icon;
    engine::Text& name = kit.MakeLabel(body, "Name", "", theme.Size("textTitle"), theme.Color("text"),
                                       {inner, buttonHeight}, engine::HAlign::Center, true, true);
    row(name.gameObject(), inner, buttonHeight);
    single.name_txt = &name;
    engine::Text& about = kit.MakeLabel(body, "About", "", theme.Size("textNormal"), theme.Color("textDim"),
                                        {inner, hint}, engine::HAlign::Center);
    Localise(about, Default::Evolve_to_unlock_better_units);
    row(about.gameObject(), inner, hint);
    // Each value: its name at the right, the figure at the left.
    for (auto [rowName, label, picture] : {std::tuple{"Damage", Default::All_Unit_Damage, "crossed-swords"},
                                           std::tuple{"Health", Default::All_Unit_HP, "heart"}}) {
        engine::UiImage& line = kit.MakePanel(body, rowName, theme.Color("panelLight"), {inner, rowHeight});
        row(line.gameObject(), inner, rowHeight);
        const float mark = theme.Size("iconSmall");
        engine::UiImage& sign = kit.MakeIcon(line.gameObject(), "Icon", picture, {mark, mark});
        UiKit::Place(sign.gameObject(), {1, 0.5f}, {1, 0.5f}, {-pad, 0}, {mark, mark});
        engine::Text& caption =
            kit.MakeLabel(line.gameObject(), "Name", "", theme.Size("textNormal"), theme.Color("text"),
                          {inner * 0.6f, rowHeight}, engine::HAlign::Right);
        UiKit::Place(caption.gameObject(), {1, 0.5f}, {1, 0.5f}, {-2 * pad - mark, 0},
                     {inner * 0.6f, rowHeight});
        Localise(caption, label);
        engine::Text& value =
            kit.MakeLabel(line.gameObject(), "Value", "", theme.Size("textTitle"), theme.Color("good"),
                          {inner * 0.3f, rowHeight}, engine::HAlign::Left, true, true);
        UiKit::Place(value.gameObject(), {0, 0.5f}, {0, 0.5f}, {2 * pad, 0}, {inner * 0.3f, rowHeight});
        single.value_txt.emplace_back(&value);
    }
    // If the prefab cannot be instantiated, `price` stays null, which Show tolerates, and the
    // dialog simply has no price row.
    if (engine::GameObject* item = canvas.scene().Instantiate(
            Korvel::system::Currency::CurrencyGroupShower_Item::PrefabName, &body)) {
        item->SetName("Price");
        row(*item, theme.Size("currencyItemWidth"), theme.Size("currencyItemHeight"));
        single.price = item->GetComponentInChildren<Korvel::system::Currency::CurrencyGroupShower_Item>(true);
    }
    engine::Button& upgrade =
        MakeLocalisedButton(kit, body, "Upgrade", Default::Evolve, theme.Color("buttonGreen"),
                            {inner * 0.6f, buttonHeight}, "evolution");
    // Anchored to the bottom edge instead of using `row`, so it keeps its place even when the
    // price row is absent.
    UiKit::Place(upgrade.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, pad}, {inner * 0.6f, buttonHeight});
    single.upgrade_btn = &upgrade;
    return single;
}

}  // namespace Korvel::Tool::Upgrade
