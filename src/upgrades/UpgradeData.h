#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "economy/currency/CurrencyNeeded.h"
#include "platform/numeric/BigDouble.h"
#include "platform/store/Obscured.h"

namespace Korvel::Tool::Upgrade {

/// A levelled upgrade described by data: each level has a picture, the price of leaving it
/// and named values. Its level index and its unlock flag live in the save blob (the scene's
/// ISaveBlob), keyed by the asset's name; without a blob both read as their defaults.
class UpgradeData {
public:
    static constexpr const char* IndexPrefix = "Index";
    static constexpr const char* LockPrefix = "lock";

    struct LevelData {
        std::string name;  ///< label of the value
        std::string icon;  ///< sprite of the atlas
        BigDouble value;
    };
    struct Level {
        std::string sprite;
        std::vector<LevelData> values;
        /// The price of leaving this level for the next one.
        Korvel::system::Currency::CurrencyNeeded price;
    };

    bool resetByMap = true;  ///< authored, not used
    /// The display name: a Default text id.
    int Name = 0;
    engine::ObscuredInt index = 0;
    std::vector<Level> levels;
    bool init = false;
    bool set = false;

    /// The asset's name: forms the save keys.
    std::string assetName;

    std::string KeyIndex() const { return IndexPrefix + assetName; }
    std::string KeyLock() const { return LockPrefix + assetName; }
    /// The last level has been reached (also with no levels at all).
    bool max() const { return index >= static_cast<int>(levels.size()) - 1; }
    /// The level at `index`, loading it first when not yet done; null without levels.
    const Level* nowLevel();
    /// The level after `index`, or the current one at `max`.
    const Level* nextLevel();
    /// Reads the saved flag (and remembers it in `set`).
    bool allowUpgrade();
    /// Saves the flag and remembers it.
    void allowUpgrade(bool value);

    /// Buys the next level with the current level's price; false (nothing changed) at the
    /// last level or when the price is unaffordable.
    bool LevelUp();
    /// Loads `index` (default 0), kept inside the levels.
    void Init();
    void Save();
    /// Unlocks the upgrade for good.
    void OnLock();
    /// As when the engine enables the asset: the next read loads `index` again.
    void OnEnable() { init = false; }

private:
    void EnsureInit() {
        if (!init) Init();
    }
};

}  // namespace Korvel::Tool::Upgrade
