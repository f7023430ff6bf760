/*
 * Builds the auto-craft dialog and ties it to an AutoCraft mode. Build lays out the window and
 * fills the widget fields; Bind must come after it, because it hooks only the widgets that are
 * already set. From then on the widgets pass the player's choices to the mode, and the mode's
 * events open, close and relabel the panel. The settings stay in the mode, so each opening reads
 * them again and refills the era rows from a pool.
 */
#include "forge/ui/AutoCraftPanel.h"

#include "forge/catalogue/EquipmentCatalogue.h"
#include "forge/craft/AutoCraft.h"
#include "forge/craft/SystemCraft.h"
#include "forge/ui/DropDown.h"
#include "forge/ui/ForgeWidgets.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiImage.h"

// Adds handlers on every call, so one panel should be bound once. They capture a Ref and test it
// before use, since the mode's events may fire after the panel has gone.
void AutoCraftPanel::Bind(AutoCraft& mode) {
    autoCraft = &mode;
    engine::Ref<AutoCraftPanel> self(this);
    mode.onShow.Add([self] {
        if (self) self->Open();
    });
    mode.onHide.Add([self] {
        if (self) self->Close();
    });
    mode.onShowDropDown.Add([self] {
        if (self) self->ShowDropDown();
    });
    // The button's text follows the state the mode reports, not the click itself.
    mode.onStateChanged.Add([self](bool state) {
        if (self && self->active_txt) self->active_txt->SetText(AutoCraft::ActiveText(state));
    });
    if (active_btn) active_btn->onClick.Add([self] {
        if (self && self->autoCraft) self->autoCraft->Active();
    });
    // The click only asks the mode to hide; this panel closes when onHide is raised.
    if (close_btn) close_btn->onClick.Add([self] {
        if (self && self->autoCraft) self->autoCraft->Hide();
    });
    if (keepBetter_toggle) keepBetter_toggle->onValueChanged.Add([self](bool on) {
        if (self && self->autoCraft) self->autoCraft->SetKeepBetter(on);
    });
    if (wearBetter_toggle)
        wearBetter_toggle->onValueChanged.Add([self](bool on) {
            if (self && self->autoCraft) self->autoCraft->SetWearBetter(on);
        });
    // Answers true when the panel, the mode or the mode's own check is missing, so a count is
    // refused only by a check that exists.
    if (dropdownCountMake) dropdownCountMake->chekUnlock = [self](Vector2Int pair) {
        return !self || !self->autoCraft || !self->autoCraft->chekUnlock || self->autoCraft->chekUnlock(pair);
    };
}

// The dialog is shown and the old rows are hidden before the mode is checked, so without a mode or
// catalogue it opens with no era rows.
void AutoCraftPanel::Open() {
    if (root) forge_ui::OpenDialog(*root);
    progesbarsPool.HideAll();
    AutoCraft* mode = autoCraft.get();
    if (!mode) return;
    if (keepBetter_toggle) keepBetter_toggle->SetIsOn(mode->keepBetter, false);
    if (wearBetter_toggle) wearBetter_toggle->SetIsOn(mode->wearBetter, false);
    SystemCraft* forge = mode->systemCraft.get();
    EquipmentCatalogue* catalogue = forge ? forge->catalogue : nullptr;
    if (!catalogue) return;
    engine::Ref<AutoCraft> owner(mode);
    int order = 0;
    for (const AutoCraft::EraToggle& row : mode->EraToggles()) {
        const LevelItemData* era = catalogue->Era(row.stage);
        UpgradeForgeUiItem* item = era ? progesbarsPool.EmptyObject() : nullptr;
        // A stage without an era in the catalogue, or one that gets no pooled row, is left out.
        if (!item) continue;
        // The callback runs long after this loop, so it holds a Ref to the mode instead of the raw
        // pointer.
        item->ShowToggle(*era, row.weight, row.on, [owner](UpgradeForgeUiItem& changed) {
            if (owner && changed.toggle) owner->ChanageState(changed.Stage, changed.toggle->isOn());
        });
        // Reused rows may sit in any order, so each is put back in the mode's order. The counter
        // moves only for shown rows: if the second of three is skipped, the others get 0 and 1.
        item->gameObject().SetSiblingIndex(order++);
    }
}

void AutoCraftPanel::ShowDropDown() {
    AutoCraft* mode = autoCraft.get();
    if (!mode || !dropdownCountMake) return;
    engine::Ref<AutoCraft> owner(mode);
    // The list counts from zero while countMakeItem counts from one: 3 items per craft selects
    // entry 2.
    dropdownCountMake->Show(mode->countMakeItem - 1, mode->lvlNeedsCountMake, [owner](int index) {
        if (owner) owner->Sellect(index);
    });
}

void AutoCraftPanel::Close() {
    if (root) root->SetActive(false);
}

AutoCraftPanel& AutoCraftPanel::Build(engine::GameObject& parent, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");
    const float width = theme.Size("forgeDialogWidth");
    const float inner = width - 2 * pad;
    const float rowsHeight = UpgradeForgeUiItem::RowsHeight(kit);
    const float optionHeight = buttonHeight;
    // Must add up the same steps as y below plus the bottom buttons. With padding 20, spacing 10,
    // button height 80 and rows 400 it gives 910.
    const float height = pad + buttonHeight + spacing + rowsHeight + 2 * spacing +
                         3 * (optionHeight + spacing) + spacing + buttonHeight + pad;

    forge_ui::Dialog dialog = forge_ui::MakeDialog(kit, parent, "AutoCraftPanel", {width, height}, "ساخت خودکار");
    auto& panel = dialog.root->AddComponent<AutoCraftPanel>();
    engine::GameObject& window = *dialog.window;
    // Top edge of the next row, measured down from the window's top, hence negative; it starts
    // below the title strip.
    float y = -(pad + buttonHeight + spacing);

    UpgradeForgeUiItem::BuildRows(window, kit, panel.progesbarsPool, UpgradeForgeUiItem::TogglePrefabName, inner, y);
    y -= rowsHeight + 2 * spacing;

    // An option row: its name at the right, its control at the left.
    auto option = [&](const char* name, const char* text) -> engine::GameObject& {
        engine::UiImage& line = kit.MakePanel(window, name, theme.Color("panelLight"), {inner, optionHeight});
        UiKit::Place(line.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, optionHeight});
        const engine::Vec2 textSize{inner * 0.62f, optionHeight};
        engine::Text& label = kit.MakeLabel(line.gameObject(), "Name", text, theme.Size("textNormal"), theme.Color("text"),
                                            textSize, engine::HAlign::Right, true);
        UiKit::Place(label.gameObject(), {1, 0.5f}, {1, 0.5f}, {-pad, 0}, textSize);
        // y is captured by reference, so each call places its row under the last one.
        y -= optionHeight + spacing;
        return line.gameObject();
    };
    engine::GameObject& better = option("KeepBetter", "فقط بهتر از آیتم پوشیده بماند");
    const engine::Vec2 switchSize{2 * buttonHeight * 0.8f, buttonHeight * 0.7f};
    engine::Toggle& keep = kit.MakeToggle(better, "Toggle", switchSize);
    UiKit::Place(keep.gameObject(), {0, 0.5f}, {0, 0.5f}, {pad, 0}, switchSize);
    engine::GameObject& wearing = option("WearBetter", "آیتم بهتر را خودش بپوشد");
    engine::Toggle& wear = kit.MakeToggle(wearing, "Toggle", switchSize);
    UiKit::Place(wear.gameObject(), {0, 0.5f}, {0, 0.5f}, {pad, 0}, switchSize);
    engine::GameObject& count = option("Count", "تعداد ساخت در هر بار");
    // With inner 800 and padding 20, the label takes 496 and the list 240, leaving 24 between
    // them.
    const engine::Vec2 dropSize{inner * 0.3f, optionHeight - spacing};
    DropDown& dropDown = DropDown::Build(count, kit, "DropDown", dropSize, 5);
    UiKit::Place(dropDown.gameObject(), {0, 0.5f}, {0, 0.5f}, {pad, 0}, dropSize);

    const engine::Vec2 startSize{inner * 0.55f, buttonHeight};
    // The buttons are placed by their vertical centre, so half the height is added to keep their
    // lower edge at the padding.
    const float buttonY = pad + buttonHeight / 2;
    engine::Button& start = kit.MakeButton(window, "Active", "اتوماتیک", theme.Color("buttonGreen"), startSize, "gear",
                                           theme.Size("textTitle"));
    UiKit::Place(start.gameObject(), {1, 0}, {1, 0.5f}, {-pad, buttonY}, startSize);
    // Takes the width the start button leaves, less a gap of two spacings.
    const engine::Vec2 closeSize{inner - startSize.x - 2 * spacing, buttonHeight};
    engine::Button& close = kit.MakeButton(window, "Close", "بستن", theme.Color("buttonRed"), closeSize, "close",
                                           theme.Size("textNormal"));
    UiKit::Place(close.gameObject(), {0, 0}, {0, 0.5f}, {pad, buttonY}, closeSize);

    // The list of counts opens over the rows below it: drawn last, above them.
    count.SetAsLastSibling();
    panel.root = dialog.root;
    panel.dropdownCountMake = &dropDown;
    panel.keepBetter_toggle = &keep;
    panel.wearBetter_toggle = &wear;
    panel.active_btn = &start;
    // The label is found by its child name; if there is none, active_txt stays unset and state
    // changes leave the text alone.
    if (engine::GameObject* label = start.gameObject().Find("Text")) panel.active_txt = label->GetComponent<engine::Text>();
    panel.close_btn = &close;
    return panel;
}
