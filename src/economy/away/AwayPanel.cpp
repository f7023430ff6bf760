/*
 * Shows what came in during an absence and lets the player collect it. The energy system's loaded
 * event leaves the seconds away in pending_, and the next Update turns them into lines and opens
 * the dialog if there are some. The lines come from the energy currencies first and then from the
 * reports. Collect claims through the energy system and closes the dialog.
 */
#include "economy/away/AwayPanel.h"

#include <algorithm>

#include "economy/currency/BigDoubleExtensions.h"
#include "economy/energy/EnergySystem.h"
#include "economy/reward/CurrencyIcon.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

std::vector<AwayPanel::Line> AwayPanel::Lines(double awaySeconds) const {
    std::vector<Line> lines;
    if (awaySeconds < MinAwaySeconds) return lines;
    bool news = false;
    if (const EnergySystem* system = energy.get()) {
        for (size_t i = 0; i < system->currencies.size(); ++i) {
            const EnergySystem::Currency& entry = system->currencies[i];
            // A currency without an offline gain gets no line. The line itself shows the whole
            // current amount, not just the gain.
            if (!(entry.offlineFilled > BigDouble(0))) continue;
            // Titles are matched to currencies by position; where the list is too short, the
            // currency's own name is used.
            const std::string& title = i < titles.size() ? titles[i] : entry.name;
            lines.push_back(
                {entry.typeReward.GetSprite(),
                 title + ": " + FormatCashInt(entry.currentAmount) + (entry.isFull() ? " (پر شد)" : ""),
                 true});
            news = true;
        }
    }
    for (const auto& report : reports) {
        // An empty function would throw when called. A report may also return no line, which
        // leaves it out.
        if (!report) continue;
        if (std::optional<Line> line = report()) {
            news = news || line->news;
            lines.push_back(std::move(*line));
        }
    }
    // Lines that are not news merely accompany others. If nothing is news the result is empty and
    // the dialog stays closed.
    if (!news) return {};
    // Cut from the end, so the energy lines, which were added first, outlast the reports.
    if (lines.size() > MaxLines) lines.resize(MaxLines);
    return lines;
}

void AwayPanel::Show(const std::vector<Line>& lines) {
    for (size_t i = 0; i < texts.size(); ++i) {
        engine::Text* text = texts[i].get();
        engine::UiImage* icon = i < icons.size() ? icons[i].get() : nullptr;
        engine::GameObject* row = text ? text->gameObject().parent() : nullptr;
        // The row is the parent of its text, so switching it hides background, icon and text
        // together. Rows beyond the given lines are switched off, which clears away what a longer
        // earlier list showed.
        if (row) row->SetActive(i < lines.size());
        if (i >= lines.size()) continue;
        if (text) text->SetText(lines[i].text);
        if (icon) Korvel::system::Currency::SetCurrencyIcon(*icon, lines[i].icon);
    }
    if (engine::GameObject* box = dialog.get()) {
        engine::RectTransform& rect = engine::RectTransform::Of(*box);
        // The dialog shrinks to the lines it has, and its width stays. With emptyHeight 180 and
        // lineHeight 70, two lines give 180 + 140 = 320. The title and rows hang from the top and
        // the button from the bottom, so they follow the new height.
        rect.SetSizeDelta(
            {rect.sizeDelta().x, emptyHeight + lineHeight * float(std::min<size_t>(lines.size(), MaxLines))});
    }
    if (engine::GameObject* panel = root.get()) panel->SetActive(true);
    show = true;
}

void AwayPanel::Collect() {
    const engine::Button* button = collect_btn.get();
    // Without an energy system the button just closes the dialog.
    if (EnergySystem* system = energy.get())
        system->CliamAll(button ? button->transform().position() : transform().position());
    Hide();
}

void AwayPanel::Hide() {
    if (engine::GameObject* panel = root.get()) panel->SetActive(false);
    show = false;
}

void AwayPanel::Update() {
    if (!pending_) return;
    const double away = *pending_;
    // Cleared before use, so one load opens the dialog at most once. A second load before this
    // step simply replaces the value.
    pending_.reset();
    const std::vector<Line> lines = Lines(away);
    if (!lines.empty()) Show(lines);
}

AwayPanel& AwayPanel::Build(engine::GameObject& canvas, const UiKit& kit, EnergySystem& energy,
                            std::vector<std::string> titles) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");
    const float icon = theme.Size("iconMedium");
    const float width = theme.Size("dialogWidth");
    const float inner = width - 2 * pad;
    const float rowHeight = icon + spacing;

    engine::GameObject& holder = kit.MakeRect(canvas, "AwayPanel", {0, 0});
    UiKit::Fill(holder);
    // The component sits on the holder, which stays active, while root is the dimmer below it. On
    // the dimmer itself it would be inactive while closed, and Update could not pick up a pending
    // absence.
    auto& panel = holder.AddComponent<AwayPanel>();
    panel.energy = &energy;
    panel.titles = std::move(titles);
    engine::UiImage& dimmer = kit.MakeFill(holder, "Root", theme.Color("shadow"), {0, 0});
    UiKit::Fill(dimmer.gameObject());
    panel.root = &dimmer.gameObject();
    const float height =
        pad + buttonHeight + spacing + MaxLines * (rowHeight + spacing) + spacing + buttonHeight + pad;
    engine::UiImage& dialog =
        kit.MakePanel(dimmer.gameObject(), "Dialog", theme.Color("panel"), {width, height});
    UiKit::Place(dialog.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, height});
    engine::GameObject& body = dialog.gameObject();
    panel.dialog = &body;
    panel.lineHeight = rowHeight + spacing;
    // What remains of the full height without rows: the two pads, title, button and the spacings
    // around the list. With pad 20, button height 60 and spacing 10 that is 40 + 120 + 20 = 180.
    panel.emptyHeight = height - MaxLines * panel.lineHeight;
    float y = -pad;
    engine::Text& title =
        kit.MakeLabel(body, "Title", "وقتی نبودی", theme.Size("textTitle"), theme.Color("accent"),
                      {inner, buttonHeight}, engine::HAlign::Center, true, true);
    UiKit::Place(title.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, buttonHeight});
    y -= buttonHeight + spacing;
    for (int i = 0; i < MaxLines; ++i) {
        engine::UiImage& row =
            kit.MakePanel(body, "Line" + std::to_string(i), theme.Color("panelLight"), {inner, rowHeight});
        UiKit::Place(row.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, rowHeight});
        y -= rowHeight + spacing;
        engine::UiImage& picture = kit.MakeIcon(row.gameObject(), "Icon", "Potk", {icon * 0.8f, icon * 0.8f});
        UiKit::Place(picture.gameObject(), {1, 0.5f}, {1, 0.5f}, {-pad, 0}, {icon * 0.8f, icon * 0.8f});
        // With inner 400, icon 50 and pad 10 the text is 320 wide. Its right edge lies 60 from the
        // row's right, past the picture of 40, which leaves 20 free on the left.
        const engine::Vec2 textSize{inner - icon - 3 * pad, rowHeight};
        engine::Text& text = kit.MakeLabel(row.gameObject(), "Text", "", theme.Size("textNormal"),
                                           theme.Color("text"), textSize, engine::HAlign::Right, true, true);
        UiKit::Place(text.gameObject(), {1, 0.5f}, {1, 0.5f}, {-2 * pad - icon * 0.8f, 0}, textSize);
        // Pushed in pairs, so that one index in Show means the icon and text of the same row.
        panel.icons.push_back(&picture);
        panel.texts.push_back(&text);
    }
    const engine::Vec2 buttonSize{inner, buttonHeight};
    engine::Button& collect =
        kit.MakeButton(body, "Collect", "دریافت همه", theme.Color("buttonGreen"), buttonSize, "gift");
    UiKit::Place(collect.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, pad}, buttonSize);
    collect.onClick.Add(engine::Callback<>::Bind(&panel, &AwayPanel::Collect));
    panel.collect_btn = &collect;
    dimmer.gameObject().SetActive(false);

    // The listener is not removed when the panel goes, so it holds a Ref and does nothing once the
    // panel no longer exists.
    const engine::Ref<AwayPanel> ref(panel);
    energy.loaded.Add([ref](double away) {
        // Just stores the time; building the lines waits for Update, outside the load event.
        if (ref) ref->pending_ = away;
    });
    return panel;
}
