#pragma once
#include <array>

#include "core/ObjectPool.h"
#include "forge/catalogue/ItemCategoryData.h"
#include "forge/ui/ItemShowUI.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class AutoCraft;
class AutoCraftPanel;
class DetailItem;
class SellEquipItem;
class SystemCraft;
class UiKit;
class UpgardeForgeUi;
namespace engine {
class Animator;
class Button;
class GameObject;
class Text;
}  // namespace engine

/// The forge screen on the main-menu page: the anvil that strikes when crafting, the eight
/// equipment slots around the hero's power figure, the craft button (or, while forged items
/// wait, their row), and the doors to the forge upgrade and auto-craft panels. It draws
/// what the forge raises and calls the forge back for every action.
class SystemCraftUi : public engine::Component {
public:
    using Item = ItemCategoryData::Item;
    static constexpr int SlotCount = LevelItemDataTypeCount;
    /// Waiting items shown as tiles; the rest are counted on the row.
    static constexpr int MaxWaitingTiles = 12;

    engine::Ref<SystemCraft> systemCraft;
    engine::Ref<AutoCraft> autoCraft;
    engine::Ref<SellEquipItem> equipItem;
    engine::Ref<DetailItem> detailItem;
    engine::Ref<engine::GameObject> craftObj;
    engine::Ref<engine::Button> craft_btn;
    engine::Ref<engine::Button> anvil_btn;
    engine::Ref<engine::Animator> crafting_ani;
    engine::Ref<engine::Button> swtichItem_btn;
    engine::Ref<engine::GameObject> cashInventoryObj;
    Korvel::Tool::ObjectPool::ObjectPool<ItemShowUI> poolCashInventory;
    engine::Ref<engine::Text> waiting_txt;
    std::array<engine::Ref<ItemShowUI>, SlotCount> inventoyShowers;
    engine::Ref<engine::Button> upgradeforge_btn;
    engine::Ref<engine::Text> forgeLevel_txt;
    engine::Ref<UpgardeForgeUi> upgradeforgePanel;
    engine::Ref<engine::Button> autoCraft_btn;
    engine::Ref<AutoCraftPanel> autoCraftPanel;
    engine::Ref<engine::Animator> autoIndicator;
    engine::Ref<engine::Text> count_txt;
    engine::Ref<engine::Text> power_txt;
    engine::Ref<engine::Text> changePower_txt;
    engine::Ref<engine::Animator> showPower;

    /// Finds the forge and its auto mode in the scene and binds to them: their events
    /// arrive from the forge's first load on.
    void Awake() override;
    void Start() override;
    /// A roll cut short by hiding the screen leaves the figure at its end value.
    void OnDisable() override;

    /// Each slot tile shows the equipped item of its slot, or its empty frame.
    void Refresh();
    /// The waiting items, or the craft button when none wait; offers the first one unless
    /// auto-craft will sell them all.
    void ShowCashInventory();
    void ShowRepititveItem(const Item* cashItem, const Item& item);
    /// The detail popup of an item.
    void Show(const Item& item);
    void ShowUpgradePanel(bool animation);
    void ShowPower(const BigDouble& now);
    /// The power figure rolling from the previous value to the new one, and, when it
    /// changed, the rise or fall in its colour with its animation.
    void ShowChangePower(const BigDouble& now, const BigDouble& previus);

    /// Builds the screen into `page` (the forge page's content) and its dialogs into
    /// `dialogs` (a layer over the whole canvas).
    static SystemCraftUi& Build(engine::GameObject& page, engine::GameObject& dialogs, const UiKit& kit);

private:
    engine::Routine RollPower(BigDouble from, BigDouble to);
    void Bind();
    void ShowCount();
    void ShowAutoState(bool active);

    engine::RoutineId powerRoll_ = 0;
    BigDouble powerShown_;
};
