/*
 * Fills, builds and stacks the era rows that the forge dialogs take from a pool. One component
 * serves two layouts: Show writes a chance for this level and the next, while ShowToggle writes
 * one chance beside a switch and reports its changes through a callback. RegisterPrefabs supplies
 * a builder for both layouts, and BuildRows registers them before pointing a pool at one by name.
 * Widgets that a layout lacks stay null, which is why the methods test them before use.
 */
#include "forge/ui/UpgradeForgeUiItem.h"

#include "forge/catalogue/LevelItemData.h"
#include "forge/ui/ForgeWidgets.h"
#include "frame/kit/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

namespace {

// Paints the parts both layouts share. The kit comes from the row's scene, and without one the row
// keeps its previous look. An era that is not named keeps its own colour, but faintly.
void SetEra(UpgradeForgeUiItem& row, const LevelItemData& era, bool named) {
    const UiKit* kit = row.scene().Service<UiKit>();
    if (!kit) return;
    const engine::Color colour = kit->theme().EraColor(static_cast<int>(era.stage));
    if (row.icon_img) {
        row.icon_img->SetSprite(kit->SpriteNamed(era.icon));
        // White leaves the sprite's own colours; opaque black turns it into a silhouette, so the
        // emblem's shape shows but not its details.
        row.icon_img->color = named ? engine::Color::White() : engine::Color{0, 0, 0, 1};
    }
    if (row.backGround_img) row.backGround_img->color = {colour.r, colour.g, colour.b, named ? 1.f : 0.35f};
    if (row.name_txt) {
        row.name_txt->SetText(named ? era.persianName : std::string("???"));
        row.name_txt->color = named ? kit->theme().Color("text") : kit->theme().Color("textDim");
    }
}

}  // namespace

// The row is activated last, after its texts are set, since a pooled row may still carry another
// era's content.
void UpgradeForgeUiItem::Show(const LevelItemData& era, float now, std::optional<float> next, bool show) {
    SetEra(*this, era, show);
    Stage = era.stage;
    if (now_txt) now_txt->SetText(forge_ui::PercentText(now));
    // Tests whether a next value exists, not whether it is above zero: a next chance of 0 is still
    // written as a percentage, and only a missing one becomes "_".
    if (next_txt) next_txt->SetText(next ? forge_ui::PercentText(*next) : std::string("_"));
    gameObject().SetActive(true);
}

void UpgradeForgeUiItem::ShowToggle(const LevelItemData& era, float now, bool isellect,
                                    std::function<void(UpgradeForgeUiItem&)> onChange) {
    // Only an exact zero hides the row; a tiny chance keeps it. The return comes before the
    // callback and Stage are stored, so a hidden row keeps its earlier ones.
    if (now == 0) {
        Hide();
        return;
    }
    action = std::move(onChange);
    Stage = era.stage;
    SetEra(*this, era, true);
    if (now_txt) now_txt->SetText(forge_ui::PercentText(now));
    gameObject().SetActive(true);
    if (toggle) {
        // The order matters for reused rows: the old listener goes first, then the state is set,
        // and the new listener is added last, so setting the initial state cannot reach the
        // callback.
        toggle->onValueChanged.Clear();
        toggle->SetIsOn(isellect, false);
        toggle->onValueChanged.Add([self = engine::Ref<UpgradeForgeUiItem>(this)](bool state) {
            if (self) self->Click(state);
        });
    }
}

void UpgradeForgeUiItem::Shake() {
    if (ani) ani->Play("Show");
}

// The new state is dropped: the callback receives the row and has to read the toggle itself if it
// needs the value.
void UpgradeForgeUiItem::Click(bool) {
    if (action) action(*this);
}

// Tells whether the row itself is switched on, not whether its toggle is. A hidden parent does not
// change the answer.
bool UpgradeForgeUiItem::GetState() { return gameObject().activeSelf(); }

void UpgradeForgeUiItem::Hide() { gameObject().SetActive(false); }

void UpgradeForgeUiItem::RegisterPrefabs(engine::Scene& scene, const UiKit& kit, float width, float height) {
    // The builders run later and keep this pointer, so the kit must outlive their use.
    const UiKit* k = &kit;
    for (bool withToggle : {false, true}) {
        const char* name = withToggle ? TogglePrefabName : PrefabName;
        // The first registration of a name wins: later calls with another width or height do not
        // change that prefab.
        if (scene.HasPrefab(name)) continue;
        scene.RegisterPrefab(name, [k, width, height, withToggle, name](engine::Scene& s,
                                                                          engine::GameObject* parent) -> engine::GameObject& {
            const UiTheme& theme = k->theme();
            const float spacing = theme.Size("spacing");
            engine::GameObject& holder = parent ? *parent : s.CreateObject("EraRows");
            engine::UiImage& back = k->MakePanel(holder, name, theme.Color("panelBorder"), {width, height});
            engine::GameObject& root = back.gameObject();
            auto& row = root.AddComponent<UpgradeForgeUiItem>();
            // The era's colour as a band at the right under its emblem.
            const float band = height * 1.3f;
            engine::UiImage& colour = k->MakePanel(root, "Colour", theme.Color("panelLight"), {band, height});
            UiKit::Place(colour.gameObject(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {band, height});
            const float icon = height * 0.8f;
            engine::UiImage& emblem = k->MakeIcon(colour.gameObject(), "Icon", "slot_Gun", {icon, icon});
            const float valueWidth = 140;
            const float switchWidth = height * 1.6f;
            // Width kept free at the left for the values. With width 800, height 80 and spacing 20
            // the colour band takes 104; two values need 300 and leave the name 356, while a value
            // with a switch needs 308 and leaves 348.
            const float right = withToggle ? valueWidth + switchWidth + 2 * spacing : 2 * valueWidth + spacing;
            const engine::Vec2 nameSize{width - band - right - 2 * spacing, height};
            engine::Text& title = k->MakeLabel(root, "Name", "", theme.Size("textNormal"), theme.Color("text"), nameSize,
                                               engine::HAlign::Right, true);
            UiKit::Place(title.gameObject(), {1, 0.5f}, {1, 0.5f}, {-band - spacing, 0}, nameSize);
            engine::Text& now = k->MakeLabel(root, "Now", "", theme.Size("textNormal"), theme.Color("accent"),
                                             {valueWidth, height}, engine::HAlign::Center, true);
            engine::Text& next = k->MakeLabel(root, "Next", "", theme.Size("textNormal"), theme.Color("good"),
                                              {valueWidth, height}, engine::HAlign::Center, true);
            row.ani = &forge_ui::AddAnimator(root, "EraRow");
            row.icon_img = &emblem;
            row.backGround_img = &colour;
            row.name_txt = &title;
            row.now_txt = &now;
            if (withToggle) {
                UiKit::Place(now.gameObject(), {0, 0.5f}, {0, 0.5f}, {switchWidth + 2 * spacing, 0}, {valueWidth, height});
                // This layout has no next column: the label is switched off and next_txt stays
                // null, so Show would skip it.
                next.gameObject().SetActive(false);
                engine::Toggle& onOff = k->MakeToggle(root, "Toggle", {switchWidth, height * 0.8f});
                UiKit::Place(onOff.gameObject(), {0, 0.5f}, {0, 0.5f}, {spacing, 0}, {switchWidth, height * 0.8f});
                row.toggle = &onOff;
            } else {
                UiKit::Place(now.gameObject(), {0, 0.5f}, {0, 0.5f}, {valueWidth + spacing, 0}, {valueWidth, height});
                UiKit::Place(next.gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {valueWidth, height});
                row.next_txt = &next;
            }
            return root;
        });
    }
}

// There is one gap fewer than rows, each half a spacing: ten rows of 80 with spacing 20 would need
// 800 + 90 = 890. BuildRows uses the same half spacing, and the two must stay equal for the column
// to fit.
float UpgradeForgeUiItem::RowsHeight(const UiKit& kit) {
    return RowCount * kit.theme().Size("forgeRowHeight") + (RowCount - 1) * kit.theme().Size("spacing") / 2;
}

// Creates the column and sets up the pool, but makes no rows itself. `top` is the offset from the
// window's upper edge, negative going down.
void UpgradeForgeUiItem::BuildRows(engine::GameObject& window, const UiKit& kit, Pool& pool, const char* prefab,
                                   float width, float top) {
    const UiTheme& theme = kit.theme();
    const float rowHeight = theme.Size("forgeRowHeight");
    const float gap = theme.Size("spacing") / 2;
    const float height = RowsHeight(kit);
    engine::GameObject& rows = kit.MakeRect(window, "Rows", {width, height});
    UiKit::Place(rows, {0.5f, 1}, {0.5f, 1}, {0, top}, {width, height});
    auto& column = rows.AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = gap;
    column.childAlignment = engine::TextAnchor::UpperCenter;
    // Comes before the pool is given the name, so the prefab exists by the time a row is asked
    // for.
    RegisterPrefabs(window.scene(), kit, width, rowHeight);
    pool.parent = &rows;
    pool.template_ = prefab;
    pool.lengthItems = RowCount;
}
