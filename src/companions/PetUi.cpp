/*
 * Builds the pet screen and fills it from PetManager. Build makes the objects and links both
 * sides: the screen reads the manager's pets and price, and the manager holds references back to
 * refresh the screen and close the level panel. A press on the buy button goes to
 * PetManager::Make, which after a paid summon calls Refresh, and that redraws through Show if the
 * screen is open.
 */
#include "companions/PetUi.h"

#include "companions/PetManager.h"
#include "companions/PetUiItem.h"
#include "companions/PowerUpProbilityUi.h"
#include "companions/PowerUpUiItem.h"
#include "companions/SummonScreen.h"
#include "economy/reward/CurrencyGroupShower.h"
#include "forge/ui/ForgeWidgets.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {
constexpr engine::Vec2 kCell{316, 270};
}

void PetUi::Start() {
    _pool.Init();
    if (_price) _price->Init();
    // Captured as a Ref and tested at the press, instead of relying on a bare this.
    const engine::Ref<PetUi> self(this);
    WireSummonButtons(
        _close_btn.get(), _buy_btn.get(),
        [self] {
            if (self) self->Hide();
        },
        [] {
            if (PetManager* manager = PetManager::Instance()) manager->Make();
        });
}

void PetUi::Show() {
    PetManager* manager = PetManager::Instance();
    if (!manager) return;
    if (root) forge_ui::OpenDialog(*root);
    for (size_t i = 0; i < _sellectedItem.size(); ++i) {
        const Vector2Int place =
            i < manager->_unlockedPowers.size() ? manager->_unlockedPowers[i] : Vector2Int{};
        if (_sellectedItem[i])
            _sellectedItem[i]->Show_2(SlotLabel(place, chekUnlock ? chekUnlock(place) : true));
    }
    _pool.HideAll();
    int order = 0;
    // Walks the list from its end: with 20 pets and Listed at 12, the pets at indices 19 to 8 take
    // sibling places 0 to 11. The explicit index keeps that order whichever pooled object is
    // handed out.
    for (auto it = manager->_Pets.rbegin(); it != manager->_Pets.rend() && order < Listed; ++it) {
        PetUiItem* item = _pool.EmptyObject();
        if (!item) break;
        item->Show(*it, manager->GetColor(it->type));
        item->gameObject().SetSiblingIndex(order++);
    }
    if (count_txt) count_txt->SetText(std::to_string(manager->_Pets.size()) + " حیوان");
    // Asked anew on each redraw, so the button follows what is left after a summon has been paid.
    if (_buy_btn) _buy_btn->SetInteractable(manager->_priceSummon.Available());
    if (_price) _price->Show(manager->_priceSummon);
}

void PetUi::Refresh() {
    if (root && root->activeSelf()) Show();
}

void PetUi::Hide() {
    if (root) root->SetActive(false);
}

PetUi& PetUi::Build(engine::GameObject& dialogs, const UiKit& kit, PetManager& manager) {
    SummonScreen screen = SummonScreen::Build(dialogs, kit, "PetUi", "حیوانات", "احضار", kCell, 3);
    auto& ui = screen.root->AddComponent<PetUi>();
    ui.root = screen.root;
    ui._close_btn = screen.close;
    ui._buy_btn = screen.buy;
    ui._price = screen.price;
    // The index is not checked, so the 3 slots asked for above must match the size of
    // _sellectedItem.
    for (size_t i = 0; i < screen.slots.size(); ++i) ui._sellectedItem[i] = screen.slots[i];
    const UiKit& theme = kit;
    engine::Text& count =
        kit.MakeLabel(*screen.window, "Count", "", theme.theme().Size("textNormal"),
                      theme.theme().Color("textDim"), {400, 60}, engine::HAlign::Right, true);
    if (engine::GameObject* band = screen.window->Find("TitleBand")) {
        count.gameObject().SetParent(band);
        UiKit::Place(count.gameObject(), {1, 0.5f}, {1, 0.5f}, {-24, 0}, {260, 60});
    }
    ui.count_txt = &count;
    const UiKit* k = &kit;
    // The prefab's builder keeps a pointer to the kit, which therefore has to outlive it.
    dialogs.scene().RegisterPrefab(PetUiItem::PrefabName,
                                   [k](engine::Scene&, engine::GameObject* parent) -> engine::GameObject& {
                                       return PetUiItem::Build(*parent, *k, kCell);
                                   });
    ui._pool.parent = screen.collection;
    ui._pool.template_ = PetUiItem::PrefabName;
    ui._pool.lengthItems = Listed;
    // The row count is taken once, here, so the manager's content must be set before the screen is
    // built.
    PowerUpProbilityUi& levels = PowerUpProbilityUi::Build(dialogs, *screen.levelButtonPlace, kit,
                                                           "PetProbilityUi", manager.probilities.size());
    UiKit::Fill(levels._open_btn->gameObject());
    levels.source = &manager;
    manager._ui = &ui;
    manager._detailPanel = &levels;
    return ui;
}
