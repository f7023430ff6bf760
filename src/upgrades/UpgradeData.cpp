/*
 * Keeps an upgrade's level and unlock flag in step with the save blob and sells the next level.
 * The index is loaded lazily: nowLevel, nextLevel and LevelUp first make sure Init has run.
 * LevelUp checks the price, spends it, raises the index, saves and then reports the event. The
 * unlock flag is separate and is read from the blob at each query.
 */
#include "upgrades/UpgradeData.h"

#include <algorithm>

#include "core/ISaveBlob.h"
#include "economy/currency/CurrencyManager.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace Korvel::Tool::Upgrade {

using Korvel::system::Currency::CurrencyManager;

const UpgradeData::Level* UpgradeData::nowLevel() {
    EnsureInit();
    if (levels.empty()) return nullptr;
    // The clamp keeps the access inside the list even when `index` was set from elsewhere.
    return &levels[static_cast<size_t>(std::clamp<int>(index, 0, static_cast<int>(levels.size()) - 1))];
}

const UpgradeData::Level* UpgradeData::nextLevel() {
    EnsureInit();
    if (levels.empty()) return nullptr;
    if (max()) return nowLevel();
    return &levels[static_cast<size_t>(index + 1)];
}

bool UpgradeData::allowUpgrade() {
    ISaveBlob* blob = ISaveBlob::Current();
    // Only a stored 1 counts as unlocked; a missing blob reads as locked.
    set = blob && blob->GetInt(KeyLock(), 0) == 1;
    return set;
}

void UpgradeData::allowUpgrade(bool value) {
    if (ISaveBlob* blob = ISaveBlob::Current())
        blob->SetInt(KeyLock(), value ? 1 : 0);
    else
        engine::Log::Error("UpgradeData: no save blob, the lock of " + assetName + " is not saved");
    set = value;
}

bool UpgradeData::LevelUp() {
    // Must come before max(), which reads `index` without loading it.
    EnsureInit();
    if (max()) return false;
    // Taken before the index moves, because the price belongs to the level being left: going from
    // 2 to 3 pays the price of level 2.
    const Level* level = nowLevel();
    CurrencyManager* currencies = CurrencyManager::Instance();
    if (!level || !currencies || !currencies->ChekCount(level->price)) return false;
    currencies->UseCurrency(level->price, "LevelUp", assetName);
    index = index + 1;
    // Saves the index only; the spent currency is the currency manager's concern.
    Save();
    if (engine::Scene* scene = engine::Scene::Current())
        if (engine::IAnalytics* analytics = scene->Service<engine::IAnalytics>())
            analytics->DesignEvent("Upgrade:" + assetName);
    return true;
}

void UpgradeData::Init() {
    ISaveBlob* blob = ISaveBlob::Current();
    const int saved = blob ? blob->GetInt(KeyIndex(), 0) : 0;
    // A saved level beyond the content (changed content or a damaged value) keeps the
    // nearest real one rather than reading past the levels.
    const int last = std::max(0, static_cast<int>(levels.size()) - 1);
    // With four levels a saved 9 becomes 3 and a saved -2 becomes 0. `last` is held at 0 for an
    // empty list, since std::clamp needs its upper bound not to be below the lower one.
    index = std::clamp(saved, 0, last);
    if (saved != index)
        engine::Log::Warning("UpgradeData: saved level of " + assetName + " outside its levels");
    init = true;
}

void UpgradeData::Save() {
    if (ISaveBlob* blob = ISaveBlob::Current())
        blob->SetInt(KeyIndex(), index);
    else
        engine::Log::Error("UpgradeData: no save blob, the level of " + assetName + " is not saved");
}

void UpgradeData::OnLock() {
    engine::Log::Info("----------< Unlock  " + assetName);
    allowUpgrade(true);
}

}  // namespace Korvel::Tool::Upgrade
