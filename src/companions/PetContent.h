#pragma once
#include <optional>
#include <vector>

#include "companions/PetData.h"
#include "core/Vector2Int.h"
#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/Math.h"

namespace engine {
class ContentReader;
}

/// The pets as authored (`Pets.json`): the summon table's rows with their templates,
/// ranges and ability pools, the summons per summon level, the slots' unlocks, the
/// colours by type and the summon price.
struct PetContent {
    static constexpr const char* FileName = "Pets";

    std::vector<PetData> probilities;
    std::vector<int32_t> _needLvl;
    std::vector<int32_t> _needLvlProbilities;
    std::vector<Vector2Int> _unlockedPowers;
    std::vector<engine::Color> backColors;
    Korvel::system::Currency::CurrencyNeeded _priceSummon;
    int32_t _countSummon = 5;

    /// Reads and checks the file (a positive weight at every summon level, ordered ranges,
    /// `abilityCount` within its pool, template names used once); problems go to `reader`.
    static std::optional<PetContent> Load(engine::ContentReader& reader);
};
