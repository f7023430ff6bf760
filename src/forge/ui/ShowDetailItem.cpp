/*
 * Builds an item card and fills it from an Item, with arrows measured against a second one.
 * Measure turns the theme into one set of row heights that both Height and Build use, so a dialog
 * can reserve the card's space before the card exists. Build creates every line up front; Show
 * only switches lines on or off and changes their text, colour and pictures, which lets one card
 * show item after item.
 */
#include "forge/ui/ShowDetailItem.h"

#include "economy/currency/BigDoubleExtensions.h"
#include "forge/catalogue/EquipmentCatalogue.h"
#include "forge/catalogue/ItemPart.h"
#include "forge/catalogue/LevelItemData.h"
#include "forge/ui/ForgeWidgets.h"
#include "forge/ui/ItemShowUI.h"
#include "frame/GameStartup.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

// Fixed rather than taken from the theme; Height and Build both count on it.
constexpr float kTile = 200;

// `pad` and `spacing` are gaps; the other four are the heights of one row of their kind.
struct Metrics {
    float pad, spacing, name, era, stat, line;
};

// The row heights are font sizes with some air: a textNormal of 30 gives a name row of 42 and a
// stat row of 43.5.
Metrics Measure(const UiTheme& theme) {
    return {theme.Size("padding"), theme.Size("spacing"), theme.Size("textNormal") * 1.4f, theme.Size("textSmall") * 1.3f,
            theme.Size("textNormal") * 1.45f, theme.Size("textSmall") * 1.45f};
}

// The arrow beside a value: shown only where the two differ, up where this one is greater.
void ShowArrow(engine::UiImage* arrow, const BigDouble& mine, const BigDouble* other, const Config& config) {
    if (!arrow) return;
    // With nothing to compare against, the arrow shows and points up. Otherwise 120 against 100
    // points up, 100 against 120 down, and equal values hide it.
    const bool shown = !other || mine != *other;
    arrow->gameObject().SetActive(shown);
    arrow->SetSprite(!other || mine > *other ? config.arrowUp : config.arrowDown);
}

}  // namespace

void ShowDetailItem::Show(const Item& item01, const Item* item02) {
    gameObject().SetActive(true);
    const UiKit* kit = scene().Service<UiKit>();
    if (name_txt) {
        name_txt->SetText(item01.item ? item01.item->persianName : std::string("آیتم"));
        // Without the kit service the name keeps the colour it had.
        if (kit) name_txt->color = kit->theme().EraColor(static_cast<int>(item01.stage));
    }
    if (era_txt) {
        // An unknown era writes an empty text, so a reused card doesn't keep the era of the item
        // before.
        const LevelItemData* era = catalogue ? catalogue->Era(item01.stage) : nullptr;
        era_txt->SetText(era ? era->persianName : std::string());
    }
    if (new_item) new_item->SetActive(item01.newItem);
    if (itemShow) itemShow->SetData(&item01);

    const Config& config = scene().Statics<GameStartup>().config;
    // A line shows with its picture and arrow only for a value the item carries.
    if (damage_txt) {
        // The text's parent is the whole row, so switching it off also takes the picture and the
        // arrow and lets the column close the gap.
        if (engine::Transform* line = damage_txt->transform().parent()) line->gameObject().SetActive(item01.isDamage);
        damage_txt->SetText("صدمه : " + FormatCash(item01.Damage()));
    }
    if (hp_txt) {
        if (engine::Transform* line = hp_txt->transform().parent()) line->gameObject().SetActive(item01.isHp);
        hp_txt->SetText("سلامتی : " + FormatCash(item01.hp));
    }
    // ShowArrow takes a pointer, so the computed damage needs a local to point at, while `hp` is a
    // field and can be pointed at directly. The default value is never read, because a null goes
    // in its place when there is no second item.
    const BigDouble otherDamage = item02 ? item02->Damage() : BigDouble();
    ShowArrow(damageStatus_img.get(), item01.Damage(), item02 ? &otherDamage : nullptr, config);
    ShowArrow(hpStatus_img.get(), item01.hp, item02 ? &item02->hp : nullptr, config);
    // Has to follow the ShowArrow calls, which would switch the arrows on again.
    if (!showArrows)
        for (engine::UiImage* arrow : {damageStatus_img.get(), hpStatus_img.get()})
            if (arrow) arrow->gameObject().SetActive(false);

    // Runs over the card's rows, not the item's abilities: with two abilities, rows 0 and 1 show
    // and rows 2 and 3 hide; abilities past the last row are not shown.
    for (size_t i = 0; i < abilities_txt.size(); ++i) {
        const bool has = i < item01.abilities.size();
        if (abilities_txt[i]) {
            if (engine::Transform* line = abilities_txt[i]->transform().parent()) line->gameObject().SetActive(has);
            if (has) abilities_txt[i]->SetText(item01.abilities[i].GetString());
        }
        if (abilities_img[i] && has && kit)
            abilities_img[i]->SetSprite(kit->SpriteNamed(forge_ui::AbilitySprite(item01.abilities[i].ability)));
    }
}

float ShowDetailItem::Height(const UiKit& kit) {
    const Metrics m = Measure(kit.theme());
    // Tile, name and era; then the two value lines and the ability lines, half a spacing apart.
    return m.pad + kTile + m.spacing + m.name + m.era + m.spacing + 2 * m.stat + AbilityLines * m.line +
           (AbilityLines + 1) * m.spacing / 2 + m.pad;
}

ShowDetailItem& ShowDetailItem::Build(engine::GameObject& parent, const UiKit& kit, std::string name, float width) {
    const UiTheme& theme = kit.theme();
    const Metrics m = Measure(theme);
    const float height = Height(kit);
    engine::UiImage& back = kit.MakePanel(parent, std::move(name), theme.Color("panelLight"), {width, height});
    engine::GameObject& root = back.gameObject();
    auto& card = root.AddComponent<ShowDetailItem>();
    const float inner = width - 2 * m.pad;
    // The running top edge of the next row, measured down from the card's top and so negative. The
    // order of the `row` calls is the order on the card.
    float y = -m.pad;
    // Takes the height before the width, the reverse of the size pairs used elsewhere.
    auto row = [&](engine::GameObject& object, float h, float w) {
        UiKit::Place(object, {0.5f, 1}, {0.5f, 1}, {0, y}, {w, h});
        y -= h;
    };

    ItemShowUI& tile = ItemShowUI::Build(root, kit, "Tile", kTile);
    row(tile.gameObject(), kTile, kTile);
    y -= m.spacing;
    engine::Text& title = kit.MakeLabel(root, "Name", "", theme.Size("textNormal"), theme.Color("text"), {inner, m.name},
                                        engine::HAlign::Center, true, true);
    row(title.gameObject(), m.name, inner);
    engine::Text& era = kit.MakeLabel(root, "Era", "", theme.Size("textSmall"), theme.Color("textDim"), {inner, m.era},
                                      engine::HAlign::Center);
    row(era.gameObject(), m.era, inner);
    y -= m.spacing;

    // The value and ability lines stack in a column that closes up over the hidden ones.
    const float linesHeight = height - m.pad + y;
    engine::GameObject& lines = kit.MakeRect(root, "Lines", {inner, linesHeight});
    UiKit::Place(lines, {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, linesHeight});
    auto& column = lines.AddComponent<engine::VerticalLayoutGroup>();
    column.childAlignment = engine::TextAnchor::UpperCenter;
    column.spacing = m.spacing / 2;

    // A stat line: its picture at the right, the text, the arrow at the left.
    const float statIcon = m.stat * 0.8f;
    // `text` and `arrow` are references to the card's own fields, which the lambda fills so that
    // Show can find the widgets.
    auto stat = [&](const char* rowName, const char* sprite, engine::Ref<engine::Text>& text,
                    engine::Ref<engine::UiImage>& arrow) {
        engine::GameObject& line = kit.MakeRect(lines, rowName, {inner, m.stat});
        engine::UiImage& icon = kit.MakeIcon(line, "Icon", sprite, {statIcon, statIcon});
        UiKit::Place(icon.gameObject(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {statIcon, statIcon});
        // Leaves an icon and a spacing free on both sides: inner 360, icon 35 and spacing 10 give
        // 270.
        const engine::Vec2 textSize{inner - 2 * statIcon - 2 * m.spacing, m.stat};
        engine::Text& label = kit.MakeLabel(line, "Text", "", theme.Size("textNormal"), theme.Color("text"), textSize,
                                            engine::HAlign::Right, true);
        UiKit::Place(label.gameObject(), {1, 0.5f}, {1, 0.5f}, {-statIcon - m.spacing, 0}, textSize);
        engine::UiImage& status = kit.MakeIcon(line, "Arrow", "arrow_up", {statIcon, statIcon});
        UiKit::Place(status.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {statIcon, statIcon});
        text = &label;
        arrow = &status;
    };
    stat("DamageLine", "dagger", card.damage_txt, card.damageStatus_img);
    stat("HpLine", "ability_health", card.hp_txt, card.hpStatus_img);

    const float abilityIcon = m.line * 0.8f;
    for (int i = 0; i < AbilityLines; ++i) {
        engine::GameObject& line = kit.MakeRect(lines, "Ability" + std::to_string(i), {inner, m.line});
        engine::UiImage& icon = kit.MakeIcon(line, "Icon", "sparkles_picture", {abilityIcon, abilityIcon});
        UiKit::Place(icon.gameObject(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {abilityIcon, abilityIcon});
        // Wider than a stat's text, as an ability has no arrow to leave room for.
        const engine::Vec2 textSize{inner - abilityIcon - m.spacing, m.line};
        engine::Text& label = kit.MakeLabel(line, "Text", "", theme.Size("textSmall"), theme.Color("good"), textSize,
                                            engine::HAlign::Right);
        UiKit::Place(label.gameObject(), {1, 0.5f}, {1, 0.5f}, {-abilityIcon - m.spacing, 0}, textSize);
        card.abilities_txt[size_t(i)] = &label;
        card.abilities_img[size_t(i)] = &icon;
    }

    // The "new" ribbon over the top corner, where the eye lands first.
    const engine::Vec2 ribbon{150, theme.Size("textSmall") * 1.4f};
    engine::UiImage& fresh = kit.MakePanel(root, "New", theme.Color("buttonRed"), ribbon, "pill");
    // The ribbon's centre is tied to the card's top right corner and pulled in by 35% of its
    // width, or 52.5 of 150. As half of it is 75, it sticks out 22.5 past the edge, and a fifth of
    // its height above the top.
    UiKit::Place(fresh.gameObject(), {1, 1}, {0.5f, 0.5f}, {-ribbon.x * 0.35f, -ribbon.y * 0.3f}, ribbon);
    engine::Text& freshText = kit.MakeLabel(fresh.gameObject(), "Text", "جدید", theme.Size("textSmall"),
                                            theme.Color("text"), ribbon, engine::HAlign::Center, true, true);
    UiKit::Fill(freshText.gameObject());
    fresh.gameObject().SetActive(false);

    card.new_item = &fresh.gameObject();
    card.itemShow = &tile;
    card.name_txt = &title;
    card.era_txt = &era;
    return card;
}
