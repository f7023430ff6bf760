/*
 * Builds the dialog that shows a summon table's progress and its row weights, and keeps its texts
 * up to date. Build creates the widgets and stores references to them. The caller then sets
 * `source`, and Show reads the current level and counts from it and attaches the click handlers.
 * The arrows change only `_lvl` and call updateValue, which redraws the parts that depend on the
 * browsed level. The open button gets its handler inside Show, so other code has to call Show once
 * before that button responds; Show(false) does this without making the dialog visible.
 */
#include "companions/PowerUpProbilityUi.h"

#include <cstdio>

#include "companions/SummonLevels.h"
#include "forge/ui/ForgeWidgets.h"
#include "forge/ui/ProgesbarByNameUI.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

// Replaces the button's listeners rather than adding to them, because Show calls this every time
// and one click would otherwise run the action several times. The handler tests its Ref to the
// panel before using it.
template <class F>
void Wire(const engine::Ref<engine::Button>& button, PowerUpProbilityUi& panel, F action) {
    if (!button) return;
    button->onClick.Clear();
    button->onClick.Add([self = engine::Ref<PowerUpProbilityUi>(panel), action] {
        if (self) action(*self);
    });
}

// %g drops trailing zeros and keeps at most six significant digits, so 12.5 gives "12.5" and 40
// gives "40".
std::string Weight(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", double(value));
    return buffer;
}

}  // namespace

void PowerUpProbilityUi::Show(bool show) {
    if (_root && show) _root->SetActive(true);
    // Levels count from 0 here and are printed plus one, so level 0 reads as 1. Opening always
    // starts at the current level, even if a lower one was browsed before.
    _maxlvl = source ? source->SummonLevel() : 0;
    _lvl = _maxlvl;
    if (_lvl_txt) _lvl_txt->SetText(" سطح " + std::to_string(_lvl + 1));
    const float count = source ? float(source->SummonCount()) : 0;
    // Without a source the bars get 0 out of 1, so the need passed on is not zero.
    const float need = source ? float(source->CountNeedToLVlUp()) : 1;
    if (_countProgesBar) _countProgesBar->Show("", count, need);
    if (_countProgesBar2) _countProgesBar2->Show("", count, need);
    updateValue();
    Wire(_open_btn, *this, [](PowerUpProbilityUi& p) { p.Show(true); });
    Wire(_close_btn, *this, [](PowerUpProbilityUi& p) { p.Hide(); });
    Wire(_next_btn, *this, [](PowerUpProbilityUi& p) { p.next(); });
    Wire(_previus_btn, *this, [](PowerUpProbilityUi& p) { p.previus(); });
}

void PowerUpProbilityUi::updateValue() {
    if (_title_txt) _title_txt->SetText(" سطح " + std::to_string(_lvl + 1));
    // The arrows disappear at the ends of the range: with `_maxlvl` 2, level 0 offers only next,
    // level 1 both, and level 2 only previous.
    if (_previus_btn) _previus_btn->gameObject().SetActive(_lvl != 0);
    if (_next_btn) _next_btn->gameObject().SetActive(_lvl < _maxlvl);
    // The count belongs to the current summon level, so this bar is hidden while a lower level is
    // browsed.
    if (_countProgesBar2) _countProgesBar2->gameObject().SetActive(_lvl == _maxlvl);
    for (size_t i = 0; i < _progesbars.size(); ++i) {
        // Build fixed the number of texts, while the source reports its own row count. Weights
        // past that count are hidden, and the source is never asked for a row it doesn't have.
        const bool shown = source && i < source->RowCount();
        if (!_progesbars[i]) continue;
        _progesbars[i]->gameObject().SetActive(shown);
        if (shown) _progesbars[i]->SetText(Weight(source->RowWeight(i, _lvl)) + "%");
        if (shown && i < _rowNames.size() && _rowNames[i]) _rowNames[i]->SetText(source->RowName(i));
    }
}

void PowerUpProbilityUi::next() {
    // Together with the check in previus, this keeps `_lvl` between 0 and `_maxlvl`, the levels
    // that RowWeight is asked for.
    if (_lvl >= _maxlvl) return;
    ++_lvl;
    updateValue();
}

void PowerUpProbilityUi::previus() {
    if (_lvl <= 0) return;
    --_lvl;
    updateValue();
}

void PowerUpProbilityUi::Hide() {
    if (_root) _root->SetActive(false);
}

PowerUpProbilityUi& PowerUpProbilityUi::Build(engine::GameObject& dialogs, engine::GameObject& openParent,
                                              const UiKit& kit, const std::string& name, size_t rows) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float width = theme.Size("dialogWidth");
    const float inner = width - 2 * pad;
    const float buttonHeight = theme.Size("buttonHeight");
    const float rowHeight = 84;
    // Adds up the same steps that `y` takes below, plus the close button at the bottom, so a
    // change to one needs the same change in the other. Five rows give 420 for the rows, 200 for
    // the two bars, six paddings and two button heights.
    const float height =
        pad + buttonHeight + pad + 100 + pad + float(rows) * rowHeight + pad + 100 + pad + buttonHeight + pad;
    forge_ui::Dialog dialog = forge_ui::MakeDialog(kit, dialogs, name, {width, height}, "");
    auto& panel = dialog.root->AddComponent<PowerUpProbilityUi>();
    panel._root = dialog.root;
    engine::GameObject& window = *dialog.window;
    if (engine::GameObject* title = window.Find("TitleBand/Title"))
        panel._title_txt = title->GetComponent<engine::Text>();
    // Browse arrows on the title band.
    if (engine::GameObject* band = window.Find("TitleBand")) {
        const engine::Vec2 arrow{buttonHeight - 16, buttonHeight - 16};
        engine::Button& previous =
            kit.MakeButton(*band, "Previus", "", theme.Color("buttonBlue"), arrow, "arrow_down");
        UiKit::Place(previous.gameObject(), {1, 0.5f}, {1, 0.5f}, {-8, 0}, arrow);
        // Both arrows use the same icon, and quarter turns of opposite sign make them point
        // opposite ways. Previous sits at the right end of the band and next at the left.
        previous.gameObject().Find("Icon")->transform().localRotation = -90;
        panel._previus_btn = &previous;
        engine::Button& next =
            kit.MakeButton(*band, "Next", "", theme.Color("buttonBlue"), arrow, "arrow_down");
        UiKit::Place(next.gameObject(), {0, 0.5f}, {0, 0.5f}, {8, 0}, arrow);
        next.gameObject().Find("Icon")->transform().localRotation = 90;
        panel._next_btn = &next;
    }
    // Offsets are measured from the window's top edge and go negative downwards; this one starts
    // below the title band.
    float y = -(pad + buttonHeight + pad);
    panel._countProgesBar = &ProgesbarByNameUI::Build(window, kit, "Count", {inner, 100});
    UiKit::Place(panel._countProgesBar->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, 100});
    y -= 100 + pad;
    // Each pass adds one entry to both `_rowNames` and `_progesbars`, so an index means the same
    // row in both. Bands are 76 high on a step of 84, which leaves a gap of 8.
    for (size_t i = 0; i < rows; ++i) {
        engine::UiImage& band = kit.MakePanel(window, "Row" + std::to_string(i),
                                              theme.Color("backgroundDeep"), {inner, rowHeight - 8});
        UiKit::Place(band.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, rowHeight - 8});
        engine::Text& label =
            kit.MakeLabel(band.gameObject(), "Name", "", theme.Size("textNormal"), theme.Color("text"),
                          {inner / 2, rowHeight - 8}, engine::HAlign::Right, true);
        UiKit::Place(label.gameObject(), {1, 0.5f}, {1, 0.5f}, {-pad, 0}, {inner / 2, rowHeight - 8});
        panel._rowNames.emplace_back(&label);
        engine::Text& weight =
            kit.MakeLabel(band.gameObject(), "Weight", "", theme.Size("textNormal"), theme.Color("accent"),
                          {inner / 3, rowHeight - 8}, engine::HAlign::Left, true);
        UiKit::Place(weight.gameObject(), {0, 0.5f}, {0, 0.5f}, {pad, 0}, {inner / 3, rowHeight - 8});
        // Despite its name, `_progesbars` holds the weight texts.
        panel._progesbars.emplace_back(&weight);
        y -= rowHeight;
    }
    y -= pad;
    panel._countProgesBar2 = &ProgesbarByNameUI::Build(window, kit, "Count2", {inner, 100});
    UiKit::Place(panel._countProgesBar2->gameObject(), {0.5f, 1}, {0.5f, 1}, {0, y}, {inner, 100});
    engine::Button& close =
        kit.MakeButton(window, "Close", "بستن", theme.Color("buttonRed"), {inner, buttonHeight});
    UiKit::Place(close.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, pad}, {inner, buttonHeight});
    panel._close_btn = &close;

    // The open button: the current summon level on the screen that owns the table.
    const engine::Vec2 openSize{300, buttonHeight * 0.8f};
    engine::Button& open =
        kit.MakeButton(openParent, name + "Open", "", theme.Color("buttonBlue"), openSize, "info");
    panel._open_btn = &open;
    // The text is 210 wide and starts at 8, leaving 82 of the button's 300 units free on the
    // right.
    engine::Text& lvl =
        kit.MakeLabel(open.gameObject(), "Lvl", "", theme.Size("textNormal"), theme.Color("text"),
                      {openSize.x - 90, openSize.y}, engine::HAlign::Center, true, true);
    UiKit::Place(lvl.gameObject(), {0, 0.5f}, {0, 0.5f}, {8, 0}, {openSize.x - 90, openSize.y});
    panel._lvl_txt = &lvl;
    return panel;
}
