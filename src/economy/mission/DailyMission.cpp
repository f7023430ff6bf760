/*
 * Deals out a set of missions for the day and works through it from the front: only the first
 * mission counts progress, and claiming it removes it and brings up the next. Init restores the
 * saved set or picks a new one, Use counts game actions and Claim pays; all three store the set as
 * JSON after changing it. readyReward is not stored, so Init derives it from the front mission.
 * While Blocked holds, Use counts nothing and UpdateShower keeps the widget hidden.
 */
#include "economy/mission/DailyMission.h"

#include <algorithm>
#include <array>

#include "core/GameEvents.h"
#include "core/ISaveBlob.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/mission/DailyMissionShower.h"
#include "frame/PageTable.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/json/JsonFields.h"
#include "platform/json/JsonParse.h"
#include "platform/ui/Button.h"

namespace {

// Indexed by the enumerator's number, so the order must follow Msision. Use compares these texts
// with mission names that come from the pool and are saved, so a changed spelling stops saved
// missions from counting.
constexpr std::array<std::string_view, DailyMission::MsisionCount> kNames{
    "Defeat_Enemy", "Spawn_Units", "Spawn_FirtsSoldier", "Spawn_SecondSoldier", "Spawn_ThirdSoldier",
    "Craft_Item",   "Sell_Item",   "Win_Level",          "Win_Stage",           "Forge_LevelUp",
    "Watch_Ads",    "Spin_Wheel",  "Collect_Energy"};

// No day of a month equals it, so a missing saved day leads to a new set.
constexpr int kNoDay = -10;

// The saved set; a text that is not such a list reads as no set (a new one is picked).
std::vector<DailyMission::Item> ReadItems(const std::string& text) {
    std::vector<DailyMission::Item> items;
    engine::JsonParseResult parsed = engine::ParseJson(text);
    if (!parsed || !parsed.value->is_array()) {
        engine::Log::Error("DailyMission: the saved missions cannot be read; today's set is picked again");
        return {};
    }
    for (const auto& entry : *parsed.value) {
        if (!entry.is_object()) continue;
        DailyMission::Item item;
        item.name = entry.value("name", "");
        item.title = entry.value("title", "");
        item.now = entry.value("now", 0);
        item.capecity = entry.value("capecity", 0);
        items.push_back(std::move(item));
    }
    return items;
}

std::string WriteItems(const std::vector<DailyMission::Item>& items) {
    engine::Json list = engine::Json::array();
    for (const DailyMission::Item& item : items)
        list.push_back(
            {{"name", item.name}, {"title", item.title}, {"now", item.now}, {"capecity", item.capecity}});
    return list.dump();
}

}  // namespace

std::string_view DailyMission::MsisionName(Msision kind) {
    const int index = static_cast<int>(kind);
    return index >= 0 && index < MsisionCount ? kNames[size_t(index)] : std::string_view{};
}

std::optional<DailyMission::Msision> DailyMission::MsisionFromName(std::string_view name) {
    for (int i = 0; i < MsisionCount; ++i)
        if (kNames[size_t(i)] == name) return static_cast<Msision>(i);
    return std::nullopt;
}

int DailyMission::SetLength() const {
    return std::min(static_cast<int>(length), static_cast<int>(missions.size()));
}

// Without a tutorialStep callback nothing is blocked; with startMission 5, step 4 blocks and step
// 5 does not.
bool DailyMission::Blocked() const {
    return tutorialStep && tutorialStep() < startMission;
}

void DailyMission::Init() {
    Korvel::ISaveBlob* blob = scene().Service<Korvel::ISaveBlob>();
    const int today = scene().clock().Now().ToFields().day;
    const int savedDay = blob ? blob->GetInt(DayKey, kNoDay) : kNoDay;
    freshSet = savedDay != today;
    if (!freshSet) {
        // Reached only with a save blob: without one savedDay is kNoDay, which makes the set
        // fresh.
        missionSelected = ReadItems(blob->GetString(MissionsKey, "[]"));
        if (!missionSelected.empty()) readyReward = missionSelected.front().ready();
    } else {
        if (static_cast<int>(length) > static_cast<int>(missions.size()))
            engine::Log::Warning("DailyMission: " + std::to_string(static_cast<int>(length)) +
                                 " missions a day asked of a pool of " + std::to_string(missions.size()) +
                                 "; the day has them all");
        // Drawing from a shrinking list of pointers keeps a pool entry from being picked twice and
        // leaves the pool itself untouched.
        std::vector<const DailyMissionData*> left;
        for (const DailyMissionData& entry : missions) left.push_back(&entry);
        missionSelected.clear();
        for (int i = 0, n = SetLength(); i < n; ++i) {
            const int index = scene().random().Range(0, static_cast<int>(left.size()));
            const DailyMissionData& entry = *left[size_t(index)];
            // Title and goal are settled here and saved with the mission, so a reload does not
            // draw them again.
            missionSelected.push_back({entry.name, FindKeyWord(entry.title), 0, entry.GetValue()});
            left.erase(left.begin() + index);
        }
        if (blob) blob->SetInt(DayKey, today);
        readyReward = false;
    }
    Save();
    if (DailyMissionShower* widget = shower.get())
        widget->Init(engine::Callback<>::Bind(this, &DailyMission::Claim));
    UpdateShower();
}

void DailyMission::Use(Msision mission) {
    if (Blocked()) {
        engine::Log::Info(BlockedLog);
        return;
    }
    // A finished mission waits for its claim: further actions count neither for it nor for the one
    // behind it.
    if (missionSelected.empty() || readyReward) return;
    Item& current = missionSelected.front();
    if (current.name == MsisionName(mission)) {
        current.now += 1;
        // With a goal of 3, the third matching action takes now from 2 to 3 and unlocks the
        // reward.
        if (current.now >= current.capecity) readyReward = true;
        UpdateShower();
    }
    Save();
}

void DailyMission::Claim() {
    if (!readyReward || missionSelected.empty()) return;
    const Item current = missionSelected.front();
    if (const auto* reward = Findreward(current.name)) {
        DailyMissionShower* widget = shower.get();
        const engine::Button* button = widget ? widget->claim_btn.get() : nullptr;
        const engine::Vec3 from = button ? button->transform().position() : transform().position();
        if (auto* manager = Korvel::system::Currency::CurrencyManager::Instance())
            manager->AddCurrency(*reward, from, "DailyMision", current.name, 3);
    }
    missionSelected.erase(missionSelected.begin());
    // Lets Use count for the mission that has just moved to the front.
    readyReward = false;
    UpdateShower();
    Save();
    Korvel::GameEvents::Report(scene(), Korvel::GameEvent::MissionClaimed);
}

void DailyMission::Save() {
    if (Korvel::ISaveBlob* blob = scene().Service<Korvel::ISaveBlob>())
        blob->SetString(MissionsKey, WriteItems(missionSelected));
}

void DailyMission::UpdateShower() {
    DailyMissionShower* widget = shower.get();
    if (Blocked()) {
        engine::Log::Info(BlockedLog);
        if (widget) widget->Hide();
        return;
    }
    if (!widget) return;
    if (missionSelected.empty()) {
        widget->Hide();
        return;
    }
    const Item& current = missionSelected.front();
    widget->UpdateShow(current, doneCount(), Findreward(current.name));
}

// Numbers the current mission: a set of 5 with 3 left gives 5 - 3 + 1, "3/5". The larger count is
// the total, so a saved set of 4 with only 3 now configured still reads "1/4". UpdateShower hides
// the widget before an empty set gets here.
std::string DailyMission::doneCount() const {
    const int total = std::max(SetLength(), static_cast<int>(missionSelected.size()));
    return std::to_string(total - static_cast<int>(missionSelected.size()) + 1) + "/" + std::to_string(total);
}

std::string DailyMission::FindKeyWord(const std::string& text) const {
    for (const KeyWord& word : keyWords) {
        // An empty key would be found at every position, and the loop below would never move on.
        if (word.key.empty() || text.find(word.key) == std::string::npos) continue;
        const std::string value = soldierText ? soldierText(word.value) : word.value;
        std::string out;
        size_t at = 0;
        // Searches the original text and not the result, so a value that contains the key is not
        // replaced again: key "X" and value "aX" turn "1X2" into "1aX2".
        for (size_t found; (found = text.find(word.key, at)) != std::string::npos;
             at = found + word.key.size())
            out += text.substr(at, found - at) + value;
        return out + text.substr(at);
    }
    return text;
}

// The result points into the pool, so it holds only while missions is unchanged; a name the pool
// lacks gives null.
const Korvel::system::Currency::CurrencyNeeded* DailyMission::Findreward(const std::string& name) const {
    for (const DailyMissionData& entry : missions)
        if (entry.name == name) return &entry.reward;
    return nullptr;
}

void DailyMission::UpdateAction(State state) {
    // A dialog over the page changes nothing of it.
    if (PageOf(state).overlay) return;
    // UpdateShower still decides whether the widget appears, since a blocked or used-up set keeps
    // it hidden here too.
    if (state == State::MainMenu || state == State::GamePlay) {
        UpdateShower();
        return;
    }
    if (DailyMissionShower* widget = shower.get()) widget->Hide();
}
