#pragma once
#include "core/frame/Vector2Int.h"

namespace engine {
class SecureStore;
}

/// Whether the campaign has reached a lock's stage (x) and level (y), both counted from
/// 1, by the saved place ("IndexStage", "indexLvl" in the secure store, from 0): reached
/// when x - 1 < stage, or x - 1 = stage and level >= y - 1. Until the campaign exists the
/// saved place is read directly, so the locks already follow real progress.
bool CampaignReached(const engine::SecureStore& store, Vector2Int lock);

/// The campaign's saved stage, counted from 0 ("IndexStage" in the secure store).
int CampaignStage(const engine::SecureStore& store);
