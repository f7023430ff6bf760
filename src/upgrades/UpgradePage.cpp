/*
 * Shows one building's figures and next price in a dialog and buys the next level on a press.
 * Build creates the hidden widgets once and binds the button to Upgrade; Show then fills them for
 * a given building and remembers it in `tower`. Upgrade works on that remembered building, and its
 * callback announces the new level and calls Show again, so the same path draws the page before
 * and after a purchase.
 */
#include "upgrades/UpgradePage.h"

#include "economy/currency/BigDoubleExtensions.h"
#include "economy/currency/CurrencyManager.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "upgrades/BaseTower.h"
#include "upgrades/DataTower.h"
#include "upgrades/ProgesBarFactory.h"

namespace {

using Korvel::system::Currency::CurrencyManager;

}  // namespace

void UpgradePage::Show(BaseTower& building) {
    UIBase::Show();
    // Remembered before the early return below, so Upgrade refers to the building shown last even
    // when it has no levels to display.
    tower = &building;
    DataTower* data = building.data;
    if (!data || data->lvls.empty()) return;
    if (title_txt) title_txt->SetText(data->persianName);
    if (description_txt) description_txt->SetText(data->description);
    const bool storage = dynamic_cast<Storage*>(&building) != nullptr;
    auto* currencies = CurrencyManager::Instance();
    const auto* currency = currencies ? currencies->GetCurrency(data->item) : nullptr;
    // An unknown currency leaves the icon name empty.
    const std::string icon = currency ? currency->icon : "";
    if (progesbar_1) progesbar_1->SetData(storage ? StorageTitle : ValueTitle, icon);
    if (progesbar_2) progesbar_2->SetData(CapacityTitle, "chest");
    const DataTower::LevelConfig& now = data->now();
    const DataTower::LevelConfig& max = data->max();
    const DataTower::LevelConfig& next = data->next();
    const bool last = data->isMax();
    // A storage's one figure is its capacity: the value bar then repeats it.
    const auto value = [storage](const DataTower::LevelConfig& level) {
        // The casts drop any fraction, as the bars take whole numbers.
        return storage ? int(level.capecity) : int(level.value);
    };
    // The last level's figure is the full bar, so progress is comparable between levels: with 100
    // now, 150 next and 400 at the last level the fills are 0.25 and 0.375 and the gain is 50. At
    // the last level -1 turns the gain off.
    if (progesbar_1) progesbar_1->Show(value(now), value(max), last ? -1 : value(next));
    if (progesbar_2) {
        if (storage)
            progesbar_2->Hide();
        else
            progesbar_2->Show(now.capecity, max.capecity, last ? -1 : int(next.capecity));
    }
    if (upgrade_btn) upgrade_btn->gameObject().SetActive(!last);
    // All price rows are hidden first, since the previous building or level may have used more of
    // them; the loop below shows just the ones needed.
    for (const engine::Ref<ProgesBarFactory>& bar : price)
        if (bar) bar->Hide();
    if (last) return;
    // Bounded by both lists: a price with more entries than PriceRows shows the first ones only.
    for (size_t i = 0; i < now.priceLvlUp.size() && i < price.size(); ++i) {
        if (!price[i]) continue;
        const auto& entry = now.priceLvlUp[i];
        price[i]->SetData("", entry.GetSprite());
        // The price goes in as the current value and the balance as the maximum, so the figure is
        // the price and the fill is its share of the balance: 50 against 200 fills a quarter.
        price[i]->Show(ToInt(entry.count), ToInt(entry.nowValue()), -1);
    }
}

void UpgradePage::Upgrade() {
    BaseTower* building = tower.get();
    if (!building || !building->data) return;
    // The callback holds guarded references rather than raw pointers, and tests both before use,
    // because the page or the building may be gone when it runs.
    const engine::Ref<UpgradePage> self(this);
    const engine::Ref<BaseTower> target(building);
    building->data->Upgrade([self, target] {
        if (!self || !target) return;
        // Comes before Show so that the building has applied its new level by the time the page is
        // redrawn.
        if (self->upgraded) self->upgraded(*target);
        self->Show(*target);
    });
}

UpgradePage& UpgradePage::Build(engine::GameObject& parent, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");
    const float width = theme.Size("dialogWidth");
    const float inner = width - 2 * pad;
    // Has to match the height ProgesBarFactory::Build works out for itself, or the rows would
    // overlap or drift apart.
    const float barHeight = theme.Size("iconMedium") + 2 * pad;

    const float descriptionHeight = 2.5f * theme.Size("textNormal");
    // The sum mirrors the rows placed below, from the title strip down to the button. A row added
    // or removed there needs the same change here.
    const float height = pad + buttonHeight + spacing + descriptionHeight + spacing +
                         2 * (barHeight + spacing) + theme.Size("textNormal") + spacing +
                         PriceRows * (barHeight + spacing) + buttonHeight + 2 * pad;
    const DialogParts dialog = MakeDialog(kit, parent, "BuildingPage", {width, height}, "");
    auto& page = dialog.holder.AddComponent<UpgradePage>();
    page.root = &dialog.root;
    page.close_btn = &dialog.close;
    page.title_txt = &dialog.title;
    engine::GameObject& body = dialog.body;
    // `y` is the top edge of the next row, measured from the middle of the body, starting just
    // under the title strip. Each call of `row` moves it down by the row's height and one spacing,
    // so the order of the calls is the order on screen.
    float y = height / 2 - pad - buttonHeight - spacing;
    const auto row = [&](engine::GameObject& object, float rowHeight) {
        UiKit::Place(object, {0.5f, 0.5f}, {0.5f, 1}, {0, y}, {inner, rowHeight});
        y -= rowHeight + spacing;
    };

    engine::Text& description =
        kit.MakeLabel(body, "Description", "", theme.Size("textNormal"), theme.Color("textDim"),
                      {inner, descriptionHeight}, engine::HAlign::Center);
    row(description.gameObject(), descriptionHeight);
    page.description_txt = &description;
    page.progesbar_1 = &ProgesBarFactory::Build(body, kit, "ValueBar", inner);
    row(page.progesbar_1->gameObject(), barHeight);
    page.progesbar_2 = &ProgesBarFactory::Build(body, kit, "CapacityBar", inner);
    row(page.progesbar_2->gameObject(), barHeight);
    engine::Text& priceTitle =
        kit.MakeLabel(body, "PriceTitle", "هزینه‌ی ارتقا", theme.Size("textNormal"),
                      theme.Color("text"), {inner, theme.Size("textNormal")}, engine::HAlign::Right, true);
    row(priceTitle.gameObject(), theme.Size("textNormal"));
    for (int i = 0; i < PriceRows; ++i) {
        ProgesBarFactory& bar = ProgesBarFactory::Build(body, kit, "Price" + std::to_string(i), inner);
        row(bar.gameObject(), barHeight);
        page.price[size_t(i)] = &bar;
    }
    engine::Button& upgrade =
        MakeLocalisedButton(kit, body, "Upgrade", Korvel::SpecialData::Language::Default::Upgrade,
                            theme.Color("buttonGreen"), {inner * 0.6f, buttonHeight}, "arrow_up");
    // Anchored to the bottom edge rather than to `y`, so it stays in place whatever the rows above
    // take up.
    UiKit::Place(upgrade.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, pad}, {inner * 0.6f, buttonHeight});
    page.upgrade_btn = &upgrade;
    SetOnlyClick(page.upgrade_btn, engine::Callback<>::Bind(&page, &UpgradePage::Upgrade));
    return page;
}
