#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Vector2Int.h"
#include "forge/catalogue/ItemCategoryData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/store/Obscured.h"

class SystemCraft;

/// The forge's automatic mode and its settings: how many items one craft makes, the eras
/// whose items the player wants to see, and the rule "keep only what beats the equipped
/// item". While active, the forge sells every forged item these reject and crafts again
/// on its own, until an item passes, the hammers run out or the player switches it off.
/// Every launch starts switched off; the settings are saved (tamper-resistant store).
///
/// The panel is the screens' and binds to:
///   - `onShow`          -> open the panel: one toggle per `EraToggles()` row (a toggle
///                          change calls `ChanageState(stage, on)`), the keep-better toggle
///                          (`keepBetter`, changes through `SetKeepBetter`), the wear-better
///                          toggle (`wearBetter`, through `SetWearBetter`);
///   - `onShowDropDown`  -> the count selector: selected index `countMakeItem - 1`, one
///                          entry per `lvlNeedsCountMake` pair (locked unless
///                          `CountUnlocked(i)`), choosing calls `Sellect(i)`;
///   - `onHide`          -> close the panel;
///   - `onStateChanged(active)` -> the start button's text (`ActiveText`) and the forge's
///                          automatic indicator;
///   - the panel's buttons: show -> `Show()`, start -> `Active()`, close -> `Hide()`;
///   - `showButtonPosition` -> where the access bubble points (scene space).
class AutoCraft : public engine::Component {
public:
    using Stage = ItemCategoryData::Stage;
    using Item = ItemCategoryData::Item;

    static constexpr const char* CountMakeKey = "CountMake";
    static constexpr const char* AutoCraftKey = "AutoCraft";
    static constexpr const char* KeepBetterKey = "AutoCraftKeepBetter";
    static constexpr const char* WearBetterKey = "AutoCraftWearBetter";

    /// One era row of the current forge level as the panel shows it.
    struct EraToggle {
        Stage stage = Stage::Stage_01;
        float weight = 0;  ///< shown as a percentage
        bool on = false;   ///< kept
    };

    // Authored.
    /// (stage, level) from which the panel opens.
    Vector2Int unlock{1, 1};
    /// Entry i opens making i + 1 items per craft; its length is the largest count offered.
    std::vector<Vector2Int> lvlNeedsCountMake;

    engine::ObscuredBool active = false;
    /// The eras to keep, in the order they were chosen.
    std::vector<Stage> stageSaved;
    engine::ObscuredInt countMakeItem = 1;
    /// Sell what would not raise the hero's power (an empty slot always counts as beaten).
    bool keepBetter = false;
    /// Wear what beats the equipped item on its own (and sell the rest), so auto-craft runs
    /// through its hammers unattended.
    bool wearBetter = false;
    engine::Ref<SystemCraft> systemCraft;

    engine::Event<> onShow;
    engine::Event<> onHide;
    engine::Event<> onShowDropDown;
    engine::Event<bool> onStateChanged;
    std::function<engine::Vec3()> showButtonPosition;
    /// Whether a (stage, level) pair is reached; unset means every pair is.
    std::function<bool(Vector2Int)> chekUnlock;

    /// Once, from the forge: reads the settings (first run: all ten eras, count 1).
    void Init();
    /// The panel button: the access bubble while locked; switches off while active;
    /// otherwise opens the panel.
    void Show();
    void Hide();
    /// The start button: on, a craft at once, panel closed.
    void Active();
    void SetState(bool state);
    /// An era toggle changed.
    void ChanageState(Stage stage, bool on);
    void SetKeepBetter(bool on);
    void SetWearBetter(bool on);
    /// Stores the kept eras.
    void Save();
    bool SaveItem(Stage stage) const;
    /// While active: the item's era is kept and, with keepBetter or wearBetter, it beats
    /// the equipped item. While off: every item.
    bool AllowAdd(const Item& item) const;
    void ShowDropDown();
    /// Count index + 1 per craft; a locked or unknown index is refused (logged).
    void Sellect(int index);
    int countMakeItemSaved() const;
    void countMakeItemSaved(int value);

    /// The rows of the current forge level with a weight other than 0.
    std::vector<EraToggle> EraToggles() const;
    bool CountUnlocked(int index) const;
    /// "غیر فعال" (switch off) while active, "اتوماتیک" otherwise.
    static std::string ActiveText(bool state);

private:
    bool Reached(Vector2Int pair) const;
};
