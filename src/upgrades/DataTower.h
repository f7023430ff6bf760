#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "economy/currency/CurrencyNeeded.h"
#include "platform/store/Obscured.h"

/// The levels of one base building. Its level index lives in the secure store under the
/// asset name + "_index".
class DataTower {
public:
    static constexpr const char* IndexSuffix = "_index";

    struct LevelConfig {
        std::string name;
        engine::ObscuredInt value = 10;      ///< a producer's units per hour
        engine::ObscuredInt capecity = 100;  ///< a producer's stock limit, or a storage's currency maximum
        /// The price of leaving this level.
        std::vector<Korvel::system::Currency::CurrencyNeeded> priceLvlUp;
        engine::ObscuredInt timeUpgrade = 1;  ///< authored, not used
    };

    std::string persianName = "ساختمان";
    std::string description = "یه ساختمون عالی";
    Korvel::system::Currency::CurrencyName item;
    std::vector<LevelConfig> lvls;  ///< never empty in loaded content
    engine::ObscuredInt index = 0;

    /// The asset's name: forms the save key.
    std::string assetName;

    std::string IndexKey() const { return assetName + IndexSuffix; }
    const LevelConfig& now() const { return lvls[static_cast<size_t>(index)]; }
    /// The level after `now`; `now` itself at the last level.
    const LevelConfig& next() const { return isMax() ? now() : lvls[static_cast<size_t>(index + 1)]; }
    const LevelConfig& max() const { return lvls.back(); }
    bool isMax() const { return static_cast<int>(lvls.size()) <= index + 1; }

    /// Reads `index` (kept inside the levels).
    void Load();
    void Save() const;
    /// Buys the next level when every price entry is affordable: spends them all, raises
    /// the level, calls `update`, saves. Nothing at the last level or when short.
    void Upgrade(const std::function<void()>& update);
    /// Names each level after its figures (an authoring aid).
    void UpdateValue();
};
