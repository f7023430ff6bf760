/*
 * Shows one power and turns its buttons into changes on that power. Build creates the widgets,
 * Start wires the buttons, and Show stores the opener's action and the power's name before
 * drawing. The panel keeps the name, not a pointer, and looks the power up in the manager on every
 * redraw or press. After a successful change the opener's action runs first and the panel is
 * redrawn after it.
 */
#include "companions/PowerUpDetailPanel.h"

#include "companions/PowerUpManager.h"
#include "companions/PowerUpUiItem.h"
#include "forge/ui/ForgeWidgets.h"
#include "frame/Guide.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

// The result points into the manager's own list, which its Load clears and refills, so use it
// within one call and store the name instead. It is null without a manager or for an unknown name.
PowerUpManager::PW* Power(const std::string& name) {
    PowerUpManager* manager = PowerUpManager::Instance();
    return manager ? manager->Find(name) : nullptr;
}

template <class F>
void Wire(const engine::Ref<engine::Button>& button, PowerUpDetailPanel& panel, F action) {
    if (!button) return;
    // Clearing first keeps one handler per button if Start runs again; two would spend copies
    // twice on one click.
    button->onClick.Clear();
    // The handler carries a Ref and tests it before the call, instead of trusting a bare pointer
    // to the panel.
    button->onClick.Add([self = engine::Ref<PowerUpDetailPanel>(panel), action] {
        if (self) (self.get()->*action)();
    });
}

}  // namespace

void PowerUpDetailPanel::Start() {
    Wire(_upgrade_btn, *this, &PowerUpDetailPanel::Upgrade);
    Wire(_equip_btn, *this, &PowerUpDetailPanel::Equip);
    Wire(_cancelEquip_btn, *this, &PowerUpDetailPanel::Cancel);
    Wire(_close_btn, *this, &PowerUpDetailPanel::Hide);
}

void PowerUpDetailPanel::ShowNamed(const std::string& name) {
    _pw = name;
    Redraw();
}

void PowerUpDetailPanel::Redraw() {
    PowerUpManager::PW* pw = Power(_pw);
    // This check comes before the root is activated, so an unknown name neither opens the panel
    // nor changes what it shows.
    if (!pw || !pw->_data) return;
    if (_root) _root->SetActive(true);
    if (_name_txt) _name_txt->SetText(pw->_data->Name());
    if (_description_txt) _description_txt->SetText(pw->_data->Dicreption());
    if (_passive_txt) _passive_txt->SetText(pw->_data->ExtraChanace());
    if (_item) _item->Show(*pw);
    // Equip and cancel occupy the same place in the window, so their visibility must stay
    // opposite.
    if (_equip_btn) _equip_btn->gameObject().SetActive(!pw->_isSellected);
    if (_cancelEquip_btn) _cancelEquip_btn->gameObject().SetActive(pw->_isSellected);
}

void PowerUpDetailPanel::Hide() {
    if (_root) _root->SetActive(false);
}

void PowerUpDetailPanel::RunAction() {
    if (_updatdeAction) _updatdeAction();
}

void PowerUpDetailPanel::Upgrade() {
    PowerUpManager::PW* pw = Power(_pw);
    if (pw && pw->_data && pw->_data->Upgrade()) {
        // Reached only once the copies are spent and the level is raised, so the action and the
        // redraw both see the new numbers.
        RunAction();
        Redraw();
        return;
    }
    if (Guide* guide = Guide::Instance())
        guide->Show(NotEnoughText, _upgrade_btn ? _upgrade_btn->transform().position() : engine::Vec3{});
}

void PowerUpDetailPanel::Equip() {
    PowerUpManager::PW* pw = Power(_pw);
    // A refused Equip has already shown its own bubble through AllowSellect, so the panel just
    // stays open and no action runs.
    if (!pw || !pw->Equip()) return;
    RunAction();
    Redraw();
    // Hide has to come last, because Redraw activates the root again.
    Hide();
}

void PowerUpDetailPanel::Cancel() {
    PowerUpManager::PW* pw = Power(_pw);
    if (!pw) return;
    // Unlike Equip, this leaves the panel open, and the redraw swaps the cancel button for the
    // equip button.
    pw->CancelEquip();
    RunAction();
    Redraw();
}

PowerUpDetailPanel& PowerUpDetailPanel::Build(engine::GameObject& parent, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float width = theme.Size("dialogWidth");
    const float inner = width - 2 * pad;
    const float buttonHeight = theme.Size("buttonHeight");
    const float height = 1140;
    forge_ui::Dialog dialog = forge_ui::MakeDialog(kit, parent, "PowerUpDetailPanel", {width, height}, "");
    auto& panel = dialog.root->AddComponent<PowerUpDetailPanel>();
    panel._root = dialog.root;
    engine::GameObject& window = *dialog.window;
    if (engine::GameObject* title = window.Find("TitleBand/Title"))
        panel._name_txt = title->GetComponent<engine::Text>();
    // The cursor `y` is a negative offset from the window's top edge. It starts below the title
    // band, and each block lowers it by its own height plus one pad; with a pad of 20 the 300 high
    // tile moves it down by 320. A block added here must lower it the same way or the next one
    // overlaps.
    float y = -(pad + buttonHeight + pad);
    const engine::Vec2 tile{260, 300};
    engine::GameObject& item = PowerUpUiItem::Build(window, kit, tile, "Item");
    UiKit::Place(item, {0.5f, 1}, {0.5f, 1}, {0, y}, tile);
    panel._item = item.GetComponent<PowerUpUiItem>();
    y -= tile.y + pad;
    engine::Text& description =
        kit.MakeLabel(window, "Description", "", theme.Size("textNormal"), theme.Color("textDim"),
                      {inner, 160}, engine::HAlign::Center, false);
    UiKit::Place(description.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, 160});
    panel._description_txt = &description;
    y -= 160 + pad;
    engine::UiImage& band = kit.MakePanel(window, "PassiveBand", theme.Color("backgroundDeep"), {inner, 96});
    UiKit::Place(band.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, 96});
    engine::Text& passive =
        kit.MakeLabel(band.gameObject(), "Passive", "", theme.Size("textNormal"), theme.Color("good"),
                      {inner, 96}, engine::HAlign::Center, true, true);
    UiKit::Fill(passive.gameObject());
    panel._passive_txt = &passive;

    // Upgrade at the right, equip or cancel at the left, close along the bottom.
    const engine::Vec2 half{(inner - pad) / 2, buttonHeight};
    // Height of the upper button row above the bottom edge: a pad, the close button and another
    // pad. With a pad of 20 and buttons 100 high it is 140.
    const float row = pad + buttonHeight + pad;
    engine::Button& upgrade =
        kit.MakeButton(window, "Upgrade", "ارتقا", theme.Color("buttonGreen"), half, "upgrade");
    UiKit::Place(upgrade.gameObject(), {1, 0}, {1, 0}, {-pad, row}, half);
    panel._upgrade_btn = &upgrade;
    engine::Button& equip =
        kit.MakeButton(window, "Equip", "انتخاب", theme.Color("buttonBlue"), half, "power");
    UiKit::Place(equip.gameObject(), {0, 0}, {0, 0}, {pad, row}, half);
    panel._equip_btn = &equip;
    engine::Button& cancel =
        kit.MakeButton(window, "CancelEquip", "برداشتن", theme.Color("button"), half, "close");
    UiKit::Place(cancel.gameObject(), {0, 0}, {0, 0}, {pad, row}, half);
    panel._cancelEquip_btn = &cancel;
    engine::Button& close =
        kit.MakeButton(window, "Close", "بستن", theme.Color("buttonRed"), {inner, buttonHeight});
    UiKit::Place(close.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, pad}, {inner, buttonHeight});
    panel._close_btn = &close;
    return panel;
}
