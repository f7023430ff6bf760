/*
 * Shows one item's card together with the odds for the next item of its kind: the levels it can
 * have and the abilities it can roll. `Build` creates a fixed number of hidden rows, and `Show`
 * opens the popup, fills the card and lets `ShowOdds` reveal as many rows as there are results.
 * The odds are computed from the catalogue on each showing, so they follow its current state.
 * Nothing of the item is kept after `Show` returns.
 */
#include "forge/ui/DetailItem.h"

#include <algorithm>

#include "forge/catalogue/EquipmentCatalogue.h"
#include "forge/craft/ForgeOdds.h"
#include "forge/ui/ForgeWidgets.h"
#include "forge/ui/ShowDetailItem.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

// Fills one prepared row and makes it visible. An empty sprite name hides the icon, as the level
// rows need; without a kit the icon keeps the sprite it already has.
void SetRow(const DetailItem::OddsRow& row, const UiKit* kit, const std::string& sprite, const std::string& name,
            const std::string& range, const std::string& chance) {
    if (row.root) row.root->SetActive(true);
    if (row.icon) {
        row.icon->gameObject().SetActive(!sprite.empty());
        if (kit && !sprite.empty()) row.icon->SetSprite(kit->SpriteNamed(sprite));
    }
    if (row.name) row.name->SetText(name);
    if (row.range) row.range->SetText(range);
    if (row.chance) row.chance->SetText(chance);
}

void HideRows(const std::vector<DetailItem::OddsRow>& rows) {
    for (const auto& row : rows)
        if (row.root) row.root->SetActive(false);
}

// Only positive values need a sign added: 2 gives "+2", 0 gives "0", and -2 already carries its
// minus.
std::string Signed(int32_t value) { return (value > 0 ? "+" : "") + std::to_string(value); }

}  // namespace

void DetailItem::Show(const Item* item) {
    if (!item) return;
    if (root) forge_ui::OpenDialog(*root);
    if (back_btn) {
        // The popup is reused, so the handler of the previous showing is cleared first; otherwise
        // each `Show` would add one more. This also drops any listener added to the button
        // elsewhere.
        back_btn->onClick.Clear();
        back_btn->onClick.Add([self = engine::Ref<DetailItem>(this)] {
            if (self) self->Hide();
        });
    }
    if (item_01) item_01->Show(*item, nullptr);
    ShowOdds(*item);
}

void DetailItem::ShowOdds(const Item& item) {
    // Hiding all rows first keeps those of a longer earlier list from staying under a shorter one,
    // and leaves both boxes empty if the era or category is not found.
    HideRows(levelRows);
    HideRows(abilityRows);
    LevelItemData* era = catalogue ? catalogue->Era(item.stage) : nullptr;
    const ItemCategoryData* category = era ? era->Category(item.part) : nullptr;
    if (levelTitle_txt) levelTitle_txt->gameObject().SetActive(category != nullptr);
    if (abilityTitle_txt) abilityTitle_txt->gameObject().SetActive(false);
    if (!category) return;
    const UiKit* kit = scene().Service<UiKit>();

    // The next item of this kind: each offset row of the era and the level it gives now.
    const std::vector<ForgeOdds::LevelRow> levels = ForgeOdds::Levels(*era, *category);
    // Stops at the shorter of the results and the built rows, so neither list is read past its
    // end.
    for (size_t i = 0; i < levels.size() && i < levelRows.size(); ++i)
        SetRow(levelRows[i], kit, "", " سطح " + std::to_string(levels[i].level), "(" + Signed(levels[i].offset) + ")",
               forge_ui::PercentText(levels[i].percent));
    const std::vector<ForgeOdds::AbilityRow> abilities = ForgeOdds::Abilities(*category);
    // A kind that never rolls an ability says so instead of listing a pool at 0%.
    const bool any = std::any_of(abilities.begin(), abilities.end(), [](const auto& a) { return a.percent > 0; });
    if (abilityTitle_txt) {
        abilityTitle_txt->gameObject().SetActive(true);
        abilityTitle_txt->SetText(any ? "توانایی‌های ممکن" : "این نوع آیتم توانایی ندارد");
    }
    // The rows were hidden at the start, so the title alone remains, carrying the message. Once
    // one ability has a chance, those at 0% are listed too.
    if (!any) return;
    for (size_t i = 0; i < abilities.size() && i < abilityRows.size(); ++i) {
        const ForgeOdds::AbilityRow& a = abilities[i];
        // A fixed value is written once: low 3 and high 3 give "3%", while 3 and 7 give both
        // numbers with one percent sign after the second.
        const std::string range = a.low == a.high ? std::to_string(a.low) + "%"
                                                  : std::to_string(a.low) + " تا " + std::to_string(a.high) + "%";
        SetRow(abilityRows[i], kit, forge_ui::AbilitySprite(a.ability), std::string(AbilityLabel(a.ability)), range,
               forge_ui::PercentText(a.percent));
    }
}

void DetailItem::Hide() {
    if (root) root->SetActive(false);
}

DetailItem& DetailItem::Build(engine::GameObject& parent, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");
    const float cardWidth = theme.Size("forgeCardWidth");
    const float cardHeight = ShowDetailItem::Height(kit);
    const float width = theme.Size("forgeDialogWidth");
    const float inner = width - 2 * pad;
    const float titleHeight = theme.Size("textNormal") * 1.5f;
    const float rowHeight = theme.Size("textSmall") * 1.4f;
    // Matches the walk of `y` in `box`: padding, title, `AbilityRows` rows, padding. The level box
    // takes the card's height instead, so `LevelRows` has to stay small enough to fit there.
    const float abilityHeight = 2 * pad + titleHeight + AbilityRows * rowHeight;
    const float height = pad + buttonHeight + spacing + cardHeight + spacing + abilityHeight + 2 * pad + buttonHeight + pad;

    forge_ui::Dialog dialog = forge_ui::MakeDialog(kit, parent, "DetailItem", {width, height}, "جزئیات و شانس‌ها");
    auto& popup = dialog.root->AddComponent<DetailItem>();
    engine::GameObject& window = *dialog.window;
    const float top = -(pad + buttonHeight + spacing);

    ShowDetailItem& card = ShowDetailItem::Build(window, kit, "Card", cardWidth);
    UiKit::Place(card.gameObject(), {1, 1}, {1, 1}, {-pad, top}, {cardWidth, cardHeight});
    card.showArrows = false;

    // An odds box: its title, then rows of picture and name (right), range and chance (left).
    auto box = [&](const char* name, const char* titleText, engine::Vec2 size, engine::Vec2 anchor, engine::Vec2 at,
                   int count, float rangeWidth, std::vector<OddsRow>& out) -> engine::Text& {
        engine::UiImage& back = kit.MakePanel(window, name, theme.Color("panelBorder"), size);
        UiKit::Place(back.gameObject(), anchor, anchor, at, size);
        const float rowWidth = size.x - 2 * pad;
        float y = -pad;
        engine::Text& title = kit.MakeLabel(back.gameObject(), "Title", titleText, theme.Size("textNormal"),
                                            theme.Color("accent"), {rowWidth, titleHeight}, engine::HAlign::Right, true, true);
        UiKit::Place(title.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {rowWidth, titleHeight});
        y -= titleHeight;
        const float icon = rowHeight * 0.85f;
        const float chanceWidth = 110;
        for (int i = 0; i < count; ++i) {
            engine::GameObject& line = kit.MakeRect(back.gameObject(), "Row" + std::to_string(i), {rowWidth, rowHeight});
            UiKit::Place(line, {0.5f, 1}, {0.5f, 1}, {0, y}, {rowWidth, rowHeight});
            y -= rowHeight;
            engine::UiImage& picture = kit.MakeIcon(line, "Icon", "sparkles_picture", {icon, icon});
            UiKit::Place(picture.gameObject(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {icon, icon});
            // The name gets what the other columns leave. With a row of 600, icon 30, range 200
            // and spacing 20 it is 600 - 30 - 200 - 110 - 40 = 220 wide: the range covers 120 to
            // 320 from the left and the name 340 to 560.
            const engine::Vec2 nameSize{rowWidth - icon - rangeWidth - chanceWidth - 2 * spacing, rowHeight};
            engine::Text& label = kit.MakeLabel(line, "Name", "", theme.Size("textSmall"), theme.Color("text"), nameSize,
                                                engine::HAlign::Right);
            UiKit::Place(label.gameObject(), {1, 0.5f}, {1, 0.5f}, {-icon - spacing / 2, 0}, nameSize);
            engine::Text& range = kit.MakeLabel(line, "Range", "", theme.Size("textSmall"), theme.Color("textDim"),
                                                {rangeWidth, rowHeight}, engine::HAlign::Center);
            UiKit::Place(range.gameObject(), {0, 0.5f}, {0, 0.5f}, {chanceWidth + spacing / 2, 0}, {rangeWidth, rowHeight});
            engine::Text& chance = kit.MakeLabel(line, "Chance", "", theme.Size("textSmall"), theme.Color("good"),
                                                 {chanceWidth, rowHeight}, engine::HAlign::Left, true);
            UiKit::Place(chance.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {chanceWidth, rowHeight});
            // The order must follow the members of `OddsRow`. The last three are all texts, so
            // swapping them would still compile and put values in the wrong columns.
            out.push_back({&line, &picture, &label, &range, &chance});
            line.SetActive(false);
        }
        return title;
    };
    // The next item's level beside the card; the abilities of its kind across the popup below.
    const engine::Vec2 levelSize{inner - cardWidth - pad, cardHeight};
    // `box` appends its rows to the list passed in and returns the title, which `ShowOdds` later
    // shows, hides or rewrites. The range column is 90 wide here for a signed offset and 200
    // below, where two values must fit.
    popup.levelTitle_txt = &box("Levels", "سطح آیتم بعدی", levelSize, {0, 1}, {pad, top}, LevelRows, 90, popup.levelRows);
    popup.abilityTitle_txt = &box("Abilities", "توانایی‌های ممکن", {inner, abilityHeight}, {0.5f, 1},
                                  {0, top - cardHeight - spacing}, AbilityRows, 200, popup.abilityRows);

    const engine::Vec2 backSize{420, buttonHeight};
    // It has no click handler yet; `Show` adds it.
    engine::Button& back = kit.MakeButton(window, "Back", "بازگشت", theme.Color("buttonBlue"), backSize, "",
                                          theme.Size("textTitle"));
    UiKit::Place(back.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, pad}, backSize);

    popup.root = dialog.root;
    popup.previusObj = &window;
    popup.back_btn = &back;
    popup.item_01 = &card;
    return popup;
}
