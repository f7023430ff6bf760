#pragma once
#include "core/Vector2Int.h"

namespace engine {
class SecureStore;
}

/// Whether the campaign has reached a lock's stage (x) and level (y), by LevelManager's
/// rule on the saved place. Read from the store on every call: until the battle runs a
/// LevelManager in the scene, nothing keeps its static copies fresh.
bool CampaignReached(const engine::SecureStore& store, Vector2Int lock);

/// The campaign's saved stage, counted from 0 ("IndexStage" in the secure store).
int CampaignStage(const engine::SecureStore& store);
