#include "game/CampaignLock.h"

#include "platform/store/SecureStore.h"

int CampaignStage(const engine::SecureStore& store) { return store.GetInt("IndexStage", 0); }

bool CampaignReached(const engine::SecureStore& store, Vector2Int lock) {
    const int stage = CampaignStage(store);
    const int level = store.GetInt("indexLvl", 0);
    return lock.x - 1 < stage || (lock.x - 1 == stage && level >= lock.y - 1);
}
