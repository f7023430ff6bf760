/*
 * Runs the screen where the player sees owned and selected powers and buys summons. Build
 * assembles it from the shared summon layout, registers the tile prefab for the pool and links the
 * screen and the summon-level panel to the manager. Start prepares the pool and the buttons, and
 * Show redraws everything from the manager's present state.
 */
#include "companions/PowerUpUi.h"

#include "companions/PowerUpDetailPanel.h"
#include "companions/PowerUpManager.h"
#include "companions/PowerUpProbilityUi.h"
#include "companions/PowerUpUiItem.h"
#include "companions/SummonScreen.h"
#include "economy/reward/CurrencyGroupShower.h"
#include "forge/ui/ForgeWidgets.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {
constexpr engine::Vec2 kCell{232, 262};
}

void PowerUpUi::Start() {
    _pool.Init();
    if (_price) _price->Init();
    const engine::Ref<PowerUpUi> self(this);
    WireSummonButtons(
        _close_btn.get(), _buy_btn.get(),
        [self] {
            if (self) self->Hide();
        },
        [] {
            // The manager is looked up at click time, so the handler holds no pointer to it.
            if (PowerUpManager* manager = PowerUpManager::Instance()) manager->Make();
        });
}

void PowerUpUi::Show() {
    PowerUpManager* manager = PowerUpManager::Instance();
    if (!manager) return;
    if (root) forge_ui::OpenDialog(*root);
    // Every pooled tile is released first, so the loop below can hand them out again from the
    // start.
    _pool.HideAll();
    for (size_t i = 0; i < _sellectedItem.size(); ++i) {
        if (!_sellectedItem[i]) continue;
        // All slots are first drawn as empty or locked, and selected powers then overwrite them. A
        // slot with no listed place uses a default one, and without a `chekUnlock` callback it
        // counts as open.
        const Vector2Int place =
            i < manager->_unlockedPowers.size() ? manager->_unlockedPowers[i] : Vector2Int{};
        _sellectedItem[i]->Show_2(SlotLabel(place, manager->chekUnlock ? manager->chekUnlock(place) : true));
    }
    CountSellected = 0;
    int order = 0;
    for (PowerUpManager::PW& pw : manager->PowerUps()) {
        if (PowerUpUiItem* item = _pool.EmptyObject()) {
            item->Show(pw);
            item->gameObject().SetSiblingIndex(order++);
        }
        // Selected powers fill the slots in list order without gaps: if the second and fifth are
        // selected, they take slots 0 and 1. Any beyond the last slot are not drawn there.
        if (pw._isSellected && size_t(CountSellected) < _sellectedItem.size()) {
            if (PowerUpUiItem* slot = _sellectedItem[size_t(CountSellected)].get()) slot->Show(pw);
            ++CountSellected;
        }
    }
    if (_buy_btn) _buy_btn->SetInteractable(manager->Price().Available());
    if (_price) _price->Show(manager->Price());
}

void PowerUpUi::Hide() {
    if (root) root->SetActive(false);
}

PowerUpUi& PowerUpUi::Build(engine::GameObject& dialogs, const UiKit& kit, PowerUpManager& manager) {
    SummonScreen screen =
        SummonScreen::Build(dialogs, kit, "PowerUpUi", "قدرت‌های ویژه", "احضار", kCell, 4);
    auto& ui = screen.root->AddComponent<PowerUpUi>();
    ui.root = screen.root;
    ui._close_btn = screen.close;
    ui._buy_btn = screen.buy;
    ui._price = screen.price;
    for (size_t i = 0; i < screen.slots.size(); ++i) ui._sellectedItem[i] = screen.slots[i];
    // The prefab callback keeps this pointer, so the kit must outlive the registration.
    const UiKit* k = &kit;
    dialogs.scene().RegisterPrefab(PowerUpUiItem::PrefabName,
                                   [k](engine::Scene&, engine::GameObject* parent) -> engine::GameObject& {
                                       return PowerUpUiItem::Build(*parent, *k, kCell);
                                   });
    ui._pool.parent = screen.collection;
    ui._pool.template_ = PowerUpUiItem::PrefabName;
    ui._pool.lengthItems = int32_t(manager.datas.size());
    ui.detailPanel = &PowerUpDetailPanel::Build(dialogs, kit);
    PowerUpProbilityUi& levels = PowerUpProbilityUi::Build(dialogs, *screen.levelButtonPlace, kit,
                                                           "PowerUpProbilityUi", manager.probilities.size());
    // Stretches the open button over the place reserved for it, since the panel's Build leaves its
    // position to the caller.
    UiKit::Fill(levels._open_btn->gameObject());
    levels.source = &manager;
    manager._ui = &ui;
    manager._detailPanel = &levels;
    return ui;
}
