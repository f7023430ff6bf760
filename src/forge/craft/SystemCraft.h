#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "economy/currency/CurrencyNeeded.h"
#include "forge/catalogue/ItemCategoryData.h"
#include "frame/StateBase.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/store/Obscured.h"

class AutoCraft;
class EquipmentCatalogue;
namespace engine {
class SecureStore;
}
class LevelItemData;
class ProbilityData;
namespace Korvel::Tool::Timer {
class TimerFunc;
}

/// The forge: turns hammers into equipment, keeps the equipped items (`playerInventory`,
/// at most one per slot) and the forged items waiting for a decision (`cashInventory`,
/// element 0 on offer), pays out sales, computes the hero's power, runs the forge's own
/// level-up (payment steps, a saved wait, a gem skip) and saves all of it in the
/// tamper-resistant store.
///
/// Screens and other subsystems live above or beside this layer, so the forge never holds
/// them: it raises the events of `ui` and calls the callbacks below, and the screens call
/// its operations back. Binding, for the forge screen:
///   - `ui.Refresh`                 -> redraw the eight slot tiles (`Equipped(slot)` each);
///   - `ui.ShowCashInventory`       -> redraw the waiting items; afterwards call
///                                     `ShowRepititiveITem()` unless `autoCraft` is active
///                                     and `CanSellAllCashInventory()`;
///   - `ui.ShowRepititveItem(equiped, newItem)` -> the compare panel; its buttons call
///                                     `Equip()` and `Sell()` (after hiding the panel);
///                                     `equiped` is null for an empty slot (no sell button);
///   - `ui.ShowPower(now)`          -> the power text (`FormatCashInt`);
///   - `ui.ShowChangePower(now, previus)` -> the power change and its animation;
///   - `ui.ShowUpgradePanel(animation)`  -> (re)draw the forge-upgrade panel from
///                                     `nowProb()`, `nextProb()`, `timerFunc`, `SkipPrice()`;
///   - `ui.Crafting`                -> trigger "Craft" on the anvil animator;
///   - `ui.craftButtonPosition`     -> where the refusal bubble points (scene space);
///   - `ui.anvilPosition`           -> where sale coins take off (canvas space).
/// Pointers and references passed by the events are valid during the call only.
///
/// Crafts: one hammer per item, `autoCraft->countMakeItem` items per craft; a craft runs
/// 1.5 s (`crafting`), during which further crafts are ignored. A sale flies its price to
/// the coin bar in eight parts, each credited as it lands (at once when the game pauses or
/// quits mid-flight, or when there is nothing to fly with).
class SystemCraft : public StateBase {
public:
    using Item = ItemCategoryData::Item;
    using Inventory = std::vector<Item>;
    using Type = LevelItemDataType;
    using CurrencyNeeded = Korvel::system::Currency::CurrencyNeeded;
    using CurrencyName = Korvel::system::Currency::CurrencyName;

    /// What a selected special power adds to the hero (its data's Hp and Damage).
    struct PowerStats {
        BigDouble Hp;
        BigDouble Damage;
    };
    /// The live hero as the power figure reads it.
    struct HeroStats {
        BigDouble maxHp;
        BigDouble gunDamage;
    };

    /// Saved keys (tamper-resistant store).
    static constexpr const char* InventoryKey = "Inventory";
    static constexpr const char* InventoryCashKey = "InventoryCash";
    static constexpr const char* IndexProbKey = "indexProb";
    /// A saved list that cannot be read is kept under its key followed by this.
    static constexpr const char* DamagedSuffix = "Damaged";

    static constexpr float CraftSeconds = 1.5f;
    static constexpr float OfferSeconds = 0.75f;
    static constexpr int SaleParts = 8;

    /// The screen's side of the forge (see the class comment).
    struct Screen {
        engine::Event<> Refresh;
        engine::Event<> ShowCashInventory;
        engine::Event<const Item*, const Item&> ShowRepititveItem;
        engine::Event<BigDouble> ShowPower;
        engine::Event<BigDouble, BigDouble> ShowChangePower;
        engine::Event<bool> ShowUpgradePanel;
        engine::Event<> Crafting;
        std::function<engine::Vec3()> craftButtonPosition;
        std::function<engine::Vec2()> anvilPosition;
    };

    // Authored.
    CurrencyName typePriceCraft{static_cast<int32_t>(Korvel::SpecialData::NameCurrency::Potk)};
    CurrencyName typeSell{static_cast<int32_t>(Korvel::SpecialData::NameCurrency::Coin)};
    /// Seconds of remaining wait that one gem buys when skipping.
    engine::ObscuredInt timePriceMultiply = 420;
    /// The forge-upgrade wait; its object's name is part of its saved keys.
    engine::Ref<Korvel::Tool::Timer::TimerFunc> timerFunc;
    /// The forge levels (`probilities`) and eras (`allStage`); must outlive the forge.
    EquipmentCatalogue* catalogue = nullptr;
    /// The auto mode (`auto` in the game's data; a keyword here).
    engine::Ref<AutoCraft> autoCraft;

    /// Equipped items; its authored value is the starting equipment (`startInventory`).
    Inventory playerInventory;
    Inventory cashInventory;
    /// What a new save (or a damaged one) starts with.
    Inventory startInventory;

    int32_t indexProb = 0;
    BigDouble power;
    BigDouble previusPower;

    Screen ui;

    /// Rebuilds the hero from the equipment (the allied side's Refresh with the selected
    /// powers); unset until the battle exists.
    std::function<void(const Inventory&)> refreshHero;
    /// The live hero's maximum health and gun damage; unset or empty until the battle
    /// exists, and then the power figure comes from the equipment totals.
    std::function<std::optional<HeroStats>()> liveHero;
    /// The selected special powers' bonuses; unset means none.
    std::function<std::vector<PowerStats>()> selectedPowers;

    // --- Crafting ---
    /// Pays `countMakeItem` hammers and starts the craft; ignored while one runs. Without
    /// enough hammers: the bubble "چکش نداری" and auto-craft switched off.
    void Craft();
    bool crafting() const { return _crafting; }
    /// After a craft: sells what auto-craft rejects and crafts again when nothing is left.
    void ChekAutoWork();
    /// Marks the item new and queues it.
    void AddInentory(Item item);
    /// Offers cashInventory[0] on the compare panel.
    void ShowRepititiveITem();
    /// Equips the offered item; an item it replaces goes first in the queue and is offered.
    /// While auto-craft runs, its follow-up runs too (sell what it rejects, strike again).
    void Equip();
    /// Sells cashInventory[index] (nothing outside the queue).
    void Sell(size_t index);
    /// Sells the offered item.
    void Sell() { Sell(0); }
    /// Nothing waits, or auto-craft would sell everything that does.
    bool CanSellAllCashInventory() const;
    /// Finishes at once what is still running (a craft paid for, coins in flight), so a save
    /// taken now holds it.
    void Settle();

    // --- Equipment and power ---
    /// The equipped item of a slot, or null.
    const Item* Equipped(Type part) const;
    /// The equipped item of the offered item's slot (set by the offer), or null.
    const Item* cashItem() const;
    /// Redraws the slots, rebuilds the hero, redraws the queue and updates the power.
    void Refresh(bool first);
    void UpdatePower(bool _First);
    /// (damage x 10 + hp) x 13.
    static BigDouble CalculatePower(const BigDouble& hp, const BigDouble& damage);
    /// (hp, damage): the powers' bonuses plus the equipped items' health and power damage
    /// (ranged guns at 0.75). The items argument is not read: the forge's own list counts.
    std::pair<BigDouble, BigDouble> CalculateHPDamage(const Inventory& items, std::span<const PowerStats> pws);
    /// Power of an equipment list from its totals, the hero's Health bonus applied (what the
    /// hero rebuild makes of it).
    BigDouble PowerOf(const Inventory& items) const;
    /// Whether equipping `item` in place of its slot's item would raise the power; an empty
    /// slot is always beaten.
    bool Beats(const Item& item) const;

    // --- Catalogue ---
    /// The item's part and values, looked up by its era; false when no era matches.
    const ItemPart* GetItemPart(const Item& item) const;
    bool UpdateValue(Item& item) const;
    ProbilityData* nowProb() const;
    /// The next level, or null at the last.
    ProbilityData* nextProb() const;
    /// The last forge level is reached.
    bool IsMax() const;
    int levelCount() const;

    // --- Forge level-up ---
    /// Pays the next step, or starts the wait once all are paid; redraws the panel.
    void Upgrade();
    /// Pays SkipPrice() and ends the wait now; false (nothing changed) when no wait runs or
    /// the gems are short. The screen shows its refusal before calling it.
    bool Skip();
    /// Gems: 0 at forge levels 0 and 1, else one per started timePriceMultiply seconds left.
    CurrencyNeeded SkipPrice();
    /// Once the wait is over: next level (saved at once), timer reset, panel redrawn with
    /// its animation. Ignored before the wait has ended and at the last level.
    void LvlUp();
    /// The wait's end action; the screen polls the timer.
    void Ready() {}

    // --- Saving ---
    void Save();
    /// Reads both lists and the level; a list that cannot be read is kept under its
    /// backup key and replaced (equipped: the starting equipment; waiting: empty).
    void Load();
    /// The text parses back into items this catalogue can rebuild.
    bool IsJsonValid(const std::string& json) const;

    void Awake() override;
    void Start() override;
    /// Settles in the save pipeline's first phase, so every save holds a running craft.
    void OnDestroy() override;

private:
    engine::Routine Crafting();
    /// Wears waiting item `index`; the item it replaces takes its place in the queue (true).
    bool PutOn(size_t index);
    void MakeItems();
    void ShowGuide(const std::string& text) const;
    bool AutoActive() const;
    engine::SecureStore* Store() const;
    std::optional<size_t> EquippedIndex(Type part) const;
    Inventory LoadList(const char* key, const Inventory& fallback, bool onePerSlot);

    bool _crafting = false;
    engine::RoutineId craftRoutine_ = 0;
    CurrencyNeeded price;
    std::optional<size_t> cashItem_;
    BigDouble _hp, _damage;
    std::string cashSave;      // the equipped list as last written
    std::string cashSaveWait;  // the waiting list as last written
    CurrencyNeeded _cashPrice;
};
