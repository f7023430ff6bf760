/*
 * Looks up a level's waves by zero-based index and rebuilds the names of levels and waves from
 * their positions, replacing whatever names they held.
 */
#include "battle/campaign/StageEnemyData.h"

#include "platform/core/Log.h"

const StageEnemyData::Wave* StageEnemyData::Level::GetWave(int k) const {
    engine::Log::Info("->Wave " + std::to_string(k));
    if (k < 0 || k >= length()) {
        engine::Log::Error(name + " has no wave " + std::to_string(k));
        return nullptr;
    }
    // Points into the waves vector, so growing or reassigning that vector invalidates the result.
    return &waves[static_cast<size_t>(k)];
}

void StageEnemyData::OnValidateUpdte() {
    for (size_t l = 0; l < levels.size(); ++l) {
        levels[l].name = "Level " + std::to_string(l + 1);
        for (size_t w = 0; w < levels[l].waves.size(); ++w) levels[l].waves[w].name = "Wave " + std::to_string(w + 1);
    }
}
