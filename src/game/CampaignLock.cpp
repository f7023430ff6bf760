/*
 * Answers campaign progress questions straight from the saved stage and level, counting a key not
 * yet saved as 0.
 */
#include "game/CampaignLock.h"

#include "battle/campaign/LevelManager.h"
#include "platform/store/SecureStore.h"

int CampaignStage(const engine::SecureStore& store) { return store.GetInt(LevelManager::StageKey, 0); }

bool CampaignReached(const engine::SecureStore& store, Vector2Int lock) {
    return LevelManager::Reached(CampaignStage(store), store.GetInt(LevelManager::LevelKey, 0), lock);
}
