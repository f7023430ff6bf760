#pragma once
#include <optional>
#include <string>
#include <vector>

#include "companions/PowerUpData.h"
#include "core/Vector2Int.h"
#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/Math.h"

namespace engine {
class ContentReader;
}

/// The special powers as authored (`Powers.json`): the powers, the summon table by
/// summon level, the copies per level, the summons per summon level, the three slots'
/// unlocks, the colours by type and the summon price.
struct PowerUpContent {
    static constexpr const char* FileName = "Powers";

    /// One tier of the summon table: its powers (indices into `powers`) and its weight at
    /// each summon level.
    struct Row {
        std::string _name;
        std::vector<size_t> powers;
        std::vector<float> probilites;
    };

    std::vector<PowerUpData> powers;
    std::vector<Row> probilities;
    std::vector<int32_t> _needLvl;
    std::vector<int32_t> _needLvlProbilities;
    std::vector<Vector2Int> _unlockedPowers;
    std::vector<engine::Color> backColors;
    Korvel::system::Currency::CurrencyNeeded _priceSummon;
    int32_t _countSummon = 5;

    /// Reads and checks the file (every summon level keeps a positive weight, every power
    /// in the table, names that are not plain numbers, the effects' numbers in range);
    /// every problem is recorded in `reader`, and then there is no content.
    static std::optional<PowerUpContent> Load(engine::ContentReader& reader);
};
