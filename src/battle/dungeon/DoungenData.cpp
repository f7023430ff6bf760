/*
 * Keeps a dungeon's ladder of stages and levels, the saved frontier on it and the pay of its
 * levels. The frontier is two numbers in the secure store, reached through the current scene and
 * read afresh on each use. nowStage and nowLvl bring those raw numbers inside the content, and
 * LvlUp and ClaimLast work from these corrected values. Rewards and daily keys go to the currency
 * registry, with amounts worked out from a level's position on the ladder.
 */
#include "battle/dungeon/DoungenData.h"

#include <algorithm>

#include "battle/dungeon/DoungenDetailUI.h"
#include "economy/currency/CurrencyManager.h"
#include "frame/kit/ScreenWiring.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/SecureStore.h"

namespace {

using Korvel::system::Currency::CurrencyManager;
using Korvel::system::Currency::CurrencyNeeded;

constexpr int kDailyKeys = 2;
constexpr int kRewardPieces = 8;

// Null when no scene is current; Read then answers 0, the start of the ladder, and Write logs an
// error.
engine::SecureStore* Store() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->Service<engine::SecureStore>() : nullptr;
}

int Read(const std::string& key) {
    const engine::SecureStore* store = Store();
    return store ? store->GetInt(key, 0) : 0;
}

void Write(const std::string& key, int value) {
    if (engine::SecureStore* store = Store())
        store->SetInt(key, value);
    else
        engine::Log::Error("DoungenData: no secure store, " + key + " is not saved");
}

std::string TwoDigits(size_t number) {
    return (number < 10 ? "0" : "") + std::to_string(number);
}

}  // namespace

// The pay grows by `_zarib` for each level that comes before this one on the whole ladder. With 10
// levels per stage, stage 2 and level 3 give n = 3 + 10 + 10 = 23, so `_start` 100 and `_zarib` 5
// pay 100 + 23 * 5 = 215. The sum is done in 64 bits so that a long ladder does not overflow an
// int.
CurrencyNeeded DoungenData::Reward::GetReward(const DoungenData& data, int stage, int lvl) const {
    int64_t n = std::max(lvl, 0);
    for (int s = 0; s < stage && s < static_cast<int>(data._stages.size()); ++s)
        n += static_cast<int64_t>(data._stages[size_t(s)].levels.size());
    return CurrencyNeeded(type.type, BigDouble(double(int64_t(_start) + n * int64_t(_zarib))));
}

// The raw saved number, which may lie outside the content; use nowStage for indexing.
int DoungenData::indexStage() const {
    return Read(StageKeyPrefix + assetName);
}
void DoungenData::indexStage(int value) {
    Write(StageKeyPrefix + assetName, value);
}
int DoungenData::indexLvl() const {
    return Read(LevelKeyPrefix + assetName);
}
void DoungenData::indexLvl(int value) {
    Write(LevelKeyPrefix + assetName, value);
}

int DoungenData::nowStage() const {
    if (_stages.empty()) return 0;
    return std::clamp(indexStage(), 0, static_cast<int>(_stages.size()) - 1);
}

// With three stages and a saved stage of 3, nowStage gives 2 and this gives that stage's last
// level, whatever level was saved.
int DoungenData::nowLvl() const {
    if (_stages.empty()) return 0;
    // Past the ladder's end (a saved stage beyond it) the frontier is its last level.
    if (indexStage() >= static_cast<int>(_stages.size())) return LastLevel(nowStage());
    return std::clamp(indexLvl(), 0, LastLevel(nowStage()));
}

// The -1 for a stage outside the ladder makes GetLvl refuse every level there, so GetLvl needs no
// stage check of its own.
int DoungenData::LastLevel(int stage) const {
    if (stage < 0 || stage >= static_cast<int>(_stages.size())) return -1;
    return static_cast<int>(_stages[size_t(stage)].levels.size()) - 1;
}

bool DoungenData::IsLastLevel(int stage, int lvl) const {
    return stage == static_cast<int>(_stages.size()) - 1 && lvl == LastLevel(stage);
}

const StageEnemyData::Level* DoungenData::GetLvl(int stage, int lvl) const {
    if (lvl < 0 || lvl > LastLevel(stage)) return nullptr;
    return &_stages[size_t(stage)].levels[size_t(lvl)];
}

// Fills up to the daily number and never takes away: a balance of 0 gets 2 keys, 1 gets 1, and 5
// stays 5.
void DoungenData::FullKey() const {
    CurrencyManager* currencies = CurrencyManager::Instance();
    if (!currencies) return;
    const BigDouble balance = _enterPrice.nowValue();
    if (balance < BigDouble(double(kDailyKeys)))
        currencies->AddCurrency(CurrencyNeeded(_enterPrice.type, BigDouble(double(kDailyKeys)) - balance), "",
                                "");
}

// From the last level of stage 0 the frontier goes to stage 1, level 0. At the ladder's end
// nothing is written, so the last level stays the frontier and can be won again.
void DoungenData::LvlUp() {
    const int stage = nowStage();
    const int lvl = nowLvl();
    if (IsLastLevel(stage, lvl)) return;
    if (lvl < LastLevel(stage)) {
        // The stage is written too, so a saved value that nowStage had to correct is put right
        // along with the level.
        indexStage(stage);
        indexLvl(lvl + 1);
    } else {
        indexStage(stage + 1);
        indexLvl(0);
    }
}

// Winning a level below the frontier again must not move it.
void DoungenData::Win(int stage, int lvl) {
    if (stage == nowStage() && lvl == nowLvl()) LvlUp();
}

void DoungenData::AddReward(int stage, int lvl) const {
    CurrencyManager* currencies = CurrencyManager::Instance();
    if (!currencies) {
        engine::Log::Error("DoungenData: no currency registry, the rewards of " + assetName + " are lost");
        return;
    }
    // Without a detail panel the reward icons start from the zero position; the amounts are the
    // same.
    const engine::Vec3 from = _shower ? WidgetCentre(_shower->gameObject()) : engine::Vec3{};
    for (const Reward* line : {&reward_01, &reward_02}) {
        const CurrencyNeeded reward = line->GetReward(*this, stage, lvl);
        if (!reward.count.IsZero()) currencies->AddCurrency(reward, from, "", "", kRewardPieces);
    }
}

// A frontier at stage 2, level 0 pays the last level of stage 1; at stage 0, level 0 nothing is
// paid.
void DoungenData::ClaimLast() const {
    const int stage = nowStage();
    const int lvl = nowLvl();
    if (lvl != 0)
        AddReward(stage, lvl - 1);
    else if (stage > 0)
        AddReward(stage - 1, LastLevel(stage - 1));
}

// Numbers have at least two digits, as in "Stage_01" and "Level_12", and levels count from 1 again
// in each stage. Names set earlier are overwritten.
void DoungenData::Change() {
    for (size_t s = 0; s < _stages.size(); ++s) {
        _stages[s].name = "Stage_" + TwoDigits(s + 1);
        for (size_t l = 0; l < _stages[s].levels.size(); ++l)
            _stages[s].levels[l].name = "Level_" + TwoDigits(l + 1);
    }
}
