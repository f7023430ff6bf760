/*
 * Draws one cell of the pet list. Build lays out an inactive cell once, and Show fills and
 * activates it for whichever pet it is given, so one cell can serve many pets in turn. GetState
 * and Hide tell the object pool whether the cell is in use and end that use.
 */
#include "companions/PetUiItem.h"

#include "economy/currency/BigDoubleExtensions.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void PetUiItem::Show(const PetData::Pet& pet, engine::Color color) {
    gameObject().SetActive(true);
    if (back_img) back_img->color = color;
    // _pet is null when a saved pet names no known template, so it is tested before its icon is
    // read.
    if (icon_img && pet._pet)
        if (const UiKit* kit = scene().Service<UiKit>())
            icon_img->SetSprite(kit->SpriteNamed(pet._pet->icon));
    if (name_txt) name_txt->SetText("#" + pet._name);
    if (stats_txt)
        stats_txt->SetText("سلامتی " + FormatCashInt(pet._hp) + "\nصدمه " + FormatCashInt(pet._damage));
    // Set even for a pet without abilities: the empty text then clears what the cell showed
    // before. The line break goes before each entry but the first, so none trails.
    std::string abilities;
    for (const ItemCategoryData::AbilityItem& a : pet._abilities) {
        if (!abilities.empty()) abilities += "\n";
        abilities += a.GetString();
    }
    if (abilities_txt) abilities_txt->SetText(abilities);
}

bool PetUiItem::GetState() {
    return gameObject().activeSelf();
}

void PetUiItem::Hide() {
    gameObject().SetActive(false);
}

engine::GameObject& PetUiItem::Build(engine::GameObject& parent, const UiKit& kit, engine::Vec2 size) {
    const UiTheme& theme = kit.theme();
    engine::GameObject& root = kit.MakeRect(parent, PrefabName, size);
    auto& item = root.AddComponent<PetUiItem>();
    engine::UiImage& back = kit.MakePanel(root, "Back", engine::Color::White(), size);
    UiKit::Fill(back.gameObject());
    item.back_img = &back;
    // Inset by 8 on each side, so the row's colour on Back remains as a rim.
    engine::UiImage& inner = kit.MakePanel(root, "Inner", theme.Color("backgroundDeep"), size);
    UiKit::Fill(inner.gameObject(), 8, 8, 8, 8);
    // In a cell of 316 by 270 the icon is 113.4 square. The 40 taken off the text width covers the
    // 16 margin on each side and a gap of 8, which leaves 162.6 for the name.
    const float icon = size.y * 0.42f;
    engine::UiImage& picture = kit.MakeIcon(root, "Icon", "pet", {icon, icon});
    UiKit::Place(picture.gameObject(), {1, 1}, {1, 1}, {-16, -16}, {icon, icon});
    item.icon_img = &picture;
    engine::Text& name = kit.MakeLabel(root, "Name", "", theme.Size("textSmall"), theme.Color("accent"),
                                       {size.x - icon - 40, 44}, engine::HAlign::Left, true, true);
    UiKit::Place(name.gameObject(), {0, 1}, {0, 1}, {16, -16}, {size.x - icon - 40, 44});
    item.name_txt = &name;
    engine::Text& stats = kit.MakeLabel(root, "Stats", "", theme.Size("textSmall"), theme.Color("text"),
                                        {size.x - icon - 40, icon - 50}, engine::HAlign::Left, true);
    // The name ends 60 below the top, so the stats start at 64.
    UiKit::Place(stats.gameObject(), {0, 1}, {0, 1}, {16, -64}, {size.x - icon - 40, icon - 50});
    item.stats_txt = &stats;
    engine::Text& abilities =
        kit.MakeLabel(root, "Abilities", "", theme.Size("textSmall") * 0.85f, theme.Color("good"),
                      {size.x - 32, size.y - icon - 40}, engine::HAlign::Center, false);
    UiKit::Place(abilities.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, 16}, {size.x - 32, size.y - icon - 40});
    item.abilities_txt = &abilities;
    root.SetActive(false);
    return root;
}
