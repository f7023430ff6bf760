/*
 * Builds and runs the dialog that shows each generator's icon, rate, progress and pending amount.
 * Build lays out one row per generator and links page and system to each other, so the generators
 * must be in place before it runs. Show fills the rows by index and raises the show flag; while it
 * is up, FixedUpdate redraws the bars and pending amounts from the live generator records, which
 * the rows hold by pointer. Claim collects through the system and then closes, and closing an open
 * page raises the hidden event.
 */
#include "economy/energy/EnergyPage.h"

#include <cstdio>

#include "economy/reward/CurrencyGroupShower_Item.h"
#include "economy/reward/CurrencyIcon.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

using Korvel::system::Currency::CurrencyGroupShower_Item;

// The %g format drops trailing zeros: 60 reads "60" and 2.5 reads "2.5".
std::string IntervalText(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return text;
}

}  // namespace

// Keeps the address of the entry, not a copy, so that UpdateShower sees the timer and the amount
// move. The system's list of generators must therefore not grow or shrink while a row points into
// it.
void EnergySystemItemShower::Show(const EnergySystem::Currency& entry, const std::string& title) {
    currency = &entry;
    if (engine::UiImage* icon = icon_img.get())
        Korvel::system::Currency::SetCurrencyIcon(*icon, entry.typeReward.GetSprite());
    gameObject().SetActive(true);
    if (engine::Text* speed = speed_txt.get()) speed->SetText(IntervalText(entry.interval) + SecondsText);
    if (engine::Text* name = title_txt.get()) name->SetText(title);
    UpdateShower();
}

// Runs from Show and again on the fixed steps of an open page. With 15 of 60 seconds gone the bar
// stands at 0.25; a row that was never shown has no generator and returns at once.
void EnergySystemItemShower::UpdateShower() {
    if (!currency) return;
    const float length = currency->interval;
    // A full generator stands still; its bar shows it full.
    const float part = currency->isFull() ? 1.f : (length > 0 ? currency->timer / length : 0.f);
    if (engine::UiImage* bar = progesbar_img.get()) bar->SetFillAmount(part);
    CurrencyGroupShower_Item* reward = rewardShower.get();
    if (!reward) return;
    const auto pending = currency->Reward();
    if (pending.count.IsZero())
        reward->Hide();
    else
        reward->Show(pending);
}

bool EnergySystemItemShower::GetState() const {
    return gameObject().activeSelf();
}

void EnergySystemItemShower::Hide() {
    gameObject().SetActive(false);
}

void EnergyPage::Start() {
    // Keeps the handlers from being added twice, which would make one press claim or close twice.
    if (!bound_) {
        bound_ = true;
        if (engine::Button* claim = claim_btn.get())
            claim->onClick.Add(engine::Callback<>::Bind(this, &EnergyPage::Claim));
        if (engine::Button* back = back_btn.get())
            back->onClick.Add(engine::Callback<>::Bind(this, &EnergyPage::Hide));
    }
    if (!energy) energy = scene().FindObjectOfType<EnergySystem>(true);
}

// Rows beyond the last generator are hidden, and a generator without a title shows its name.
// Without a system the page still opens, with its rows left as they were.
void EnergyPage::Show() {
    if (engine::GameObject* page = root.get()) page->SetActive(true);
    show = true;
    EnergySystem* system = energy.get();
    if (!system) return;
    for (size_t i = 0; i < shower.size(); ++i) {
        EnergySystemItemShower* row = shower[i].get();
        if (!row) continue;
        if (i < system->currencies.size())
            row->Show(system->currencies[i], i < titles.size() ? titles[i] : system->currencies[i].name);
        else
            row->Hide();
    }
}

void EnergyPage::Hide() {
    if (engine::GameObject* page = root.get()) page->SetActive(false);
    const bool wasShown = show;
    show = false;
    // The flag is cleared before the event goes out, so a second Hide, even one made by a
    // listener, raises nothing more.
    if (wasShown) hidden.Invoke();
}

void EnergyPage::Claim() {
    if (EnergySystem* system = energy.get()) system->CliamAll();
    Hide();
}

void EnergyPage::FixedUpdate() {
    // Show and Hide switch the root object, not the holder this component sits on, so the flag is
    // what stops the redraw on a closed page.
    if (!show) return;
    for (auto& row : shower)
        if (EnergySystemItemShower* item = row.get()) item->UpdateShower();
}

EnergyPage& EnergyPage::Build(engine::GameObject& canvas, const UiKit& kit, EnergySystem& energy,
                              std::vector<std::string> titles) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");
    const float icon = theme.Size("iconMedium");
    const float width = theme.Size("dialogWidth");
    const float inner = width - 2 * pad;
    const float rowHeight = icon + 2 * spacing + theme.Size("textSmall");
    const size_t rows = energy.currencies.size();

    engine::GameObject& holder = kit.MakeRect(canvas, "EnergyPage", {0, 0});
    UiKit::Fill(holder);
    EnergyPage& page = holder.AddComponent<EnergyPage>();
    page.energy = &energy;
    page.titles = std::move(titles);
    // CliamAll reads the claim button through this link to find where the rewards start from.
    energy.page = &page;

    engine::UiImage& dimmer = kit.MakeFill(holder, "Root", theme.Color("shadow"), {0, 0});
    UiKit::Fill(dimmer.gameObject());
    page.root = &dimmer.gameObject();
    // Adds up the same steps that y takes below, so a change to one needs the other. With padding
    // 20, spacing 10, buttons of 60 and two rows of 100: 20 + 60 + 10 + 220 + 10 + 60 + 10 + 60 +
    // 20 = 470.
    const float height = pad + buttonHeight + spacing + float(rows) * (rowHeight + spacing) + spacing +
                         buttonHeight + spacing + buttonHeight + pad;
    engine::UiImage& dialog =
        kit.MakePanel(dimmer.gameObject(), "Dialog", theme.Color("panel"), {width, height});
    UiKit::Place(dialog.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, height});
    engine::GameObject& body = dialog.gameObject();
    float y = -pad;
    // Captures y by reference and hangs the object from the top centre at its current value, so
    // each caller places first and lowers y afterwards.
    auto top = [&](engine::GameObject& object, engine::Vec2 size) {
        UiKit::Place(object, {0.5f, 1}, {0.5f, 1}, {0, y}, size);
    };

    engine::Text& title =
        kit.MakeLabel(body, "Title", "انرژی", theme.Size("textTitle"), theme.Color("accent"),
                      {inner, buttonHeight}, engine::HAlign::Center, true, true);
    top(title.gameObject(), {inner, buttonHeight});
    y -= buttonHeight + spacing;

    // The prefab must be registered before the Instantiate calls below; the check avoids
    // registering it twice in one scene.
    if (!canvas.scene().HasPrefab(CurrencyGroupShower_Item::PrefabName))
        CurrencyGroupShower_Item::RegisterPrefab(canvas.scene(), kit);
    // What the row has left for the name and the bar: with inner 600, icon 80, padding 20 and an
    // item width of 120 it is 600 - 80 - 80 - 120 = 320.
    const float barWidth = inner - icon - 4 * pad - theme.Size("currencyItemWidth");
    for (size_t i = 0; i < rows; ++i) {
        engine::UiImage& row =
            kit.MakePanel(body, "Row" + std::to_string(i), theme.Color("panelLight"), {inner, rowHeight});
        top(row.gameObject(), {inner, rowHeight});
        y -= rowHeight + spacing;
        auto& item = row.gameObject().AddComponent<EnergySystemItemShower>();
        engine::UiImage& image = kit.MakeIcon(row.gameObject(), "Icon", "Potk", {icon, icon});
        UiKit::Place(image.gameObject(), {1, 0.5f}, {1, 0.5f}, {-pad, 0}, {icon, icon});
        item.icon_img = &image;
        const float textSmall = theme.Size("textSmall");
        engine::Text& name =
            kit.MakeLabel(row.gameObject(), "Name", "", theme.Size("textNormal"), theme.Color("text"),
                          {barWidth, textSmall * 1.6f}, engine::HAlign::Right, true, true);
        UiKit::Place(name.gameObject(), {1, 1}, {1, 1}, {-2 * pad - icon, -spacing / 2},
                     {barWidth, textSmall * 1.6f});
        item.title_txt = &name;
        engine::UiImage& track =
            kit.MakePanel(row.gameObject(), "Progress", theme.Color("shadow"), {barWidth, textSmall}, "bar");
        UiKit::Place(track.gameObject(), {1, 0}, {1, 0}, {-2 * pad - icon, spacing}, {barWidth, textSmall});
        engine::UiImage& fill = kit.MakeFill(track.gameObject(), "Fill", theme.Color("good"), {0, 0});
        UiKit::Fill(fill.gameObject(), 4, 4, 4, 4);
        fill.type = engine::UiImage::Type::Filled;
        fill.fill.method = engine::FillMethod::Horizontal;
        // Grows from the right, the way a right-to-left reader reads it.
        fill.fill.fromEnd = true;
        item.progesbar_img = &fill;
        engine::Text& speed = kit.MakeLabel(row.gameObject(), "Speed", "", textSmall, theme.Color("textDim"),
                                            {icon, rowHeight}, engine::HAlign::Center, false, true);
        UiKit::Place(speed.gameObject(), {1, 0.5f}, {1, 0.5f}, {-2 * pad - icon - barWidth - pad, 0},
                     {icon * 1.2f, rowHeight});
        item.speed_txt = &speed;
        // Without an instance rewardShower stays unset, and UpdateShower then draws only the bar.
        if (engine::GameObject* pending =
                canvas.scene().Instantiate(CurrencyGroupShower_Item::PrefabName, &row.gameObject())) {
            pending->SetName("Pending");
            UiKit::Place(*pending, {0, 0.5f}, {0, 0.5f}, {pad, 0},
                         {theme.Size("currencyItemWidth"), theme.Size("currencyItemHeight")});
            item.rewardShower = pending->GetComponent<CurrencyGroupShower_Item>();
        }
        // Same order as the generators, which Show relies on.
        page.shower.push_back(&item);
    }
    y -= spacing;
    const engine::Vec2 buttonSize{inner, buttonHeight};
    engine::Button& claim =
        kit.MakeButton(body, "Claim", "دریافت همه", theme.Color("buttonGreen"), buttonSize, "gift");
    top(claim.gameObject(), buttonSize);
    page.claim_btn = &claim;
    y -= buttonHeight + spacing;
    engine::Button& back =
        kit.MakeButton(body, "Back", "بازگشت", theme.Color("buttonBlue"), buttonSize, "close");
    top(back.gameObject(), buttonSize);
    page.back_btn = &back;
    dimmer.gameObject().SetActive(false);
    return page;
}
