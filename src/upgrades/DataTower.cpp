/*
 * Keeps one building's level index in the current scene's secure store and raises it for a price.
 * Load runs before the levels are used, since it brings the index inside the list.
 */
#include "upgrades/DataTower.h"

#include <algorithm>

#include "economy/currency/CurrencyManager.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/SecureStore.h"

namespace {

engine::SecureStore* Store() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? scene->Service<engine::SecureStore>() : nullptr;
}

}  // namespace

void DataTower::Load() {
    const engine::SecureStore* store = Store();
    const int saved = store ? store->GetInt(IndexKey(), 0) : 0;
    // With three levels, a saved 5 becomes 2 and a saved -1 becomes 0. The inner max keeps the
    // upper bound at 0 when there are no levels.
    index = std::clamp(saved, 0, std::max(0, static_cast<int>(lvls.size()) - 1));
    if (saved != index)
        engine::Log::Warning("DataTower: saved level of " + assetName + " outside its levels");
}

void DataTower::Save() const {
    if (engine::SecureStore* store = Store())
        store->SetInt(IndexKey(), index);
    else
        engine::Log::Error("DataTower: no secure store, the level of " + assetName + " is not saved");
}

void DataTower::Upgrade(const std::function<void()>& update) {
    // The page hides its button at the last level; a call there changes nothing.
    if (lvls.empty() || isMax()) return;
    auto* currencies = Korvel::system::Currency::CurrencyManager::Instance();
    if (!currencies || !currencies->ChekCount(now().priceLvlUp)) return;
    // Paid before the index moves, because now() would then give the next level's price.
    currencies->UseCurrency(now().priceLvlUp, "LevelUp", assetName);
    index = index + 1;
    // The callback already sees the new level, though it is not yet stored.
    if (update) update();
    Save();
}

void DataTower::UpdateValue() {
    for (size_t i = 0; i < lvls.size(); ++i)
        lvls[i].name = "Level_" + std::to_string(i + 1) +
                       " =>  Value =" + std::to_string(int(lvls[i].value)) +
                       " _ Capecity=" + std::to_string(int(lvls[i].capecity));
}
