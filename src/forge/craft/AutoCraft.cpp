/*
 * Runs the automatic mode of the forge: it keeps the settings, stores them and judges which forged
 * items pass. Init restores the settings and announces the state through events that the panel
 * listens to. The start button goes through Active, which sets the mode and asks SystemCraft for a
 * craft; SystemCraft then calls back into AllowAdd for each item in its queue. AllowAdd in turn
 * asks SystemCraft whether an item beats the equipped one, so the two classes hold references to
 * each other. Without a store the settings live in memory only.
 */
#include "forge/craft/AutoCraft.h"

#include <algorithm>

#include "forge/catalogue/LevelItemData.h"
#include "forge/catalogue/ProbilityData.h"
#include "forge/craft/SystemCraft.h"
#include "frame/Guide.h"
#include "frame/MainMenu.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/json/JsonFields.h"
#include "platform/json/JsonParse.h"
#include "platform/store/SecureStore.h"

namespace {

engine::SecureStore* Store(const engine::Component& c) { return c.scene().Service<engine::SecureStore>(); }

std::vector<ItemCategoryData::Stage> AllStages() {
    std::vector<ItemCategoryData::Stage> all;
    for (int i = 0; i < ItemCategoryData::StageCount; ++i) all.push_back(static_cast<ItemCategoryData::Stage>(i));
    return all;
}

// The saved eras; none when the text is not an array of known eras (each kept once).
std::optional<std::vector<ItemCategoryData::Stage>> ParseStages(const std::string& text) {
    engine::JsonParseResult parsed = engine::ParseJson(text);
    std::vector<int32_t> numbers;
    if (!parsed || !engine::ReadValue(*parsed.value, numbers)) return std::nullopt;
    std::vector<ItemCategoryData::Stage> stages;
    // One unknown number rejects the whole list rather than just itself, while a repeat is
    // dropped: [3,3,1] gives eras 3 and 1.
    for (int32_t n : numbers) {
        if (n < 0 || n >= ItemCategoryData::StageCount) return std::nullopt;
        const auto stage = static_cast<ItemCategoryData::Stage>(n);
        if (std::find(stages.begin(), stages.end(), stage) == stages.end()) stages.push_back(stage);
    }
    return stages;
}

}  // namespace

void AutoCraft::Init() {
    SetState(active);
    Hide();
    engine::SecureStore* store = Store(*this);
    const std::string saved = store ? store->GetString(AutoCraftKey) : std::string{};
    // Empty text means nothing was saved yet. A player who switched every era off has "[]" stored
    // instead, which parses to an empty list and stays empty.
    if (saved.empty()) {
        stageSaved = AllStages();
        Save();
    } else if (std::optional<std::vector<Stage>> stages = ParseStages(saved)) {
        stageSaved = std::move(*stages);
    } else {
        engine::Log::Error("AutoCraft: the saved eras cannot be read (" + saved + "); keeping all ten");
        stageSaved = AllStages();
        Save();
    }
    countMakeItem = countMakeItemSaved();
    if (store) {
        keepBetter = store->GetBool(KeepBetterKey, false);
        wearBetter = store->GetBool(WearBetterKey, false);
    }
}

bool AutoCraft::Reached(Vector2Int pair) const { return !chekUnlock || chekUnlock(pair); }

// The lock is tested before the active state. SystemCraft also calls this when a craft cannot be
// paid, and there the active branch is what switches the mode off.
void AutoCraft::Show() {
    if (!Reached(unlock)) {
        if (Guide* guide = Guide::Instance())
            guide->Show(MainMenu::AccessMessage(unlock), showButtonPosition ? showButtonPosition() : engine::Vec3{});
        return;
    }
    if (active) {
        SetState(false);
        return;
    }
    onShow.Invoke();
    ShowDropDown();
}

void AutoCraft::Hide() { onHide.Invoke(); }

void AutoCraft::Active() {
    // Set before the craft, because Craft looks at the active flag when payment fails and then
    // comes back through Show to switch it off.
    SetState(true);
    if (systemCraft) systemCraft->Craft();
    Hide();
}

void AutoCraft::SetState(bool state) {
    active = state;
    onStateChanged.Invoke(state);
}

std::string AutoCraft::ActiveText(bool state) { return state ? "غیر فعال" : "اتوماتیک"; }

// Switching on an era already kept, or off one not kept, leaves the list as it is, so no era is
// held twice.
void AutoCraft::ChanageState(Stage stage, bool on) {
    const auto found = std::find(stageSaved.begin(), stageSaved.end(), stage);
    if (on && found == stageSaved.end()) stageSaved.push_back(stage);
    if (!on && found != stageSaved.end()) stageSaved.erase(found);
    Save();
}

void AutoCraft::SetKeepBetter(bool on) {
    keepBetter = on;
    if (engine::SecureStore* store = Store(*this)) store->SetBool(KeepBetterKey, on);
}

void AutoCraft::SetWearBetter(bool on) {
    wearBetter = on;
    if (engine::SecureStore* store = Store(*this)) store->SetBool(WearBetterKey, on);
}

void AutoCraft::Save() {
    std::vector<int32_t> numbers;
    for (Stage s : stageSaved) numbers.push_back(static_cast<int32_t>(s));
    if (engine::SecureStore* store = Store(*this)) store->SetString(AutoCraftKey, engine::Json(numbers).dump());
}

bool AutoCraft::SaveItem(Stage stage) const {
    return std::find(stageSaved.begin(), stageSaved.end(), stage) != stageSaved.end();
}

// The cheap era test comes first; the power comparison runs only when one of the two "better"
// settings is on and the forge is linked.
bool AutoCraft::AllowAdd(const Item& item) const {
    if (!active) return true;
    if (!SaveItem(item.stage)) return false;
    return !(keepBetter || wearBetter) || !systemCraft || systemCraft->Beats(item);
}

void AutoCraft::ShowDropDown() { onShowDropDown.Invoke(); }

bool AutoCraft::CountUnlocked(int index) const {
    return index >= 0 && static_cast<size_t>(index) < lvlNeedsCountMake.size() &&
           Reached(lvlNeedsCountMake[static_cast<size_t>(index)]);
}

void AutoCraft::Sellect(int index) {
    if (!CountUnlocked(index)) {
        engine::Log::Warning("AutoCraft: count " + std::to_string(index + 1) + " is not open");
        return;
    }
    // The index counts from 0 and the number of items from 1, so index 2 makes three items per
    // craft.
    countMakeItem = index + 1;
    ShowDropDown();
    countMakeItemSaved(index + 1);
}

int AutoCraft::countMakeItemSaved() const {
    const engine::SecureStore* store = Store(*this);
    const int saved = store ? store->GetInt(CountMakeKey, 1) : 1;
    // A damaged count must not make a craft cost more than the largest offered.
    const int largest = std::max(1, static_cast<int>(lvlNeedsCountMake.size()));
    // With four entries offered, a stored 9 becomes 4 and a stored 0 becomes 1.
    return std::clamp(saved, 1, largest);
}

void AutoCraft::countMakeItemSaved(int value) {
    if (engine::SecureStore* store = Store(*this)) store->SetInt(CountMakeKey, value);
}

std::vector<AutoCraft::EraToggle> AutoCraft::EraToggles() const {
    std::vector<EraToggle> rows;
    const ProbilityData* level = systemCraft ? systemCraft->nowProb() : nullptr;
    if (!level) return rows;
    for (const ProbilityData::Probilty& row : level->probilties) {
        // A weight of 0 means the era has no share at this level, so it gets no toggle, though its
        // kept state remains in stageSaved.
        if (row.probilty == 0 || !row.item) continue;
        rows.push_back({row.item->stage, row.probilty, SaveItem(row.item->stage)});
    }
    return rows;
}
