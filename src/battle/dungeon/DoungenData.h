#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "battle/campaign/StageEnemyData.h"
#include "core/Vector2Int.h"
#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class DoungenDetailUI;

/// One dungeon: a side campaign of its own stages and levels, opened at a campaign place,
/// each victory paid with one key and rewarded by two lines that grow with the level's
/// running number. Its frontier (the first level not yet won) lives in the secure store
/// under "DoungenIndexstage_" / "DoungenIndexLevel_" + the asset name.
///
/// The frontier never passes the last level: once the whole ladder is won, the last level
/// stays the frontier and can be won again for its rewards, the highest of the dungeon.
class DoungenData {
public:
    static constexpr const char* StageKeyPrefix = "DoungenIndexstage_";
    static constexpr const char* LevelKeyPrefix = "DoungenIndexLevel_";
    static constexpr const char* DefaultTitle = "دانجن";

    struct Stage {
        std::string name;
        std::vector<StageEnemyData::Level> levels;
    };
    struct Reward {
        Korvel::system::Currency::CurrencyName type;
        int32_t _start = 20;
        int32_t _zarib = 5;  ///< added per level

        /// _start + n * _zarib of `type`, n the level's running number from 0 across the
        /// dungeon (a negative `lvl` counts 0).
        Korvel::system::Currency::CurrencyNeeded GetReward(const DoungenData& data, int stage, int lvl) const;
    };

    Vector2Int _unlock{1, 1};
    std::string _title = DefaultTitle;
    std::string _sprite;
    engine::Ref<DoungenDetailUI> _shower;
    Korvel::system::Currency::CurrencyNeeded _enterPrice;
    Korvel::system::Currency::CurrencyName _reward;
    std::vector<Stage> _stages;  ///< never empty, nor any stage's levels, in loaded content
    std::string _enviroment;
    Reward reward_01, reward_02;
    std::string rewardTilte;

    std::string assetName;

    int indexStage() const;
    void indexStage(int value);
    int indexLvl() const;
    void indexLvl(int value);
    /// The frontier, brought inside the ladder (a damaged or outdated save).
    int nowStage() const;
    int nowLvl() const;
    /// The stage before the frontier's.
    int previusStage() const { return nowStage() - 1; }
    int LastLevel(int stage) const;
    bool IsLastLevel(int stage, int lvl) const;
    /// Null outside the ladder.
    const StageEnemyData::Level* GetLvl(int stage, int lvl) const;

    /// Tops the key currency up to two.
    void FullKey() const;
    /// The frontier one level on (to the next stage past a stage's last level; never past
    /// the last level).
    void LvlUp();
    /// After a victory at (stage, lvl): the frontier moves when that level was the frontier.
    void Win(int stage, int lvl);
    /// Grants both lines' rewards of that level with flying icons from the detail panel.
    void AddReward(int stage, int lvl) const;
    /// Whether there is a level below the frontier to claim again.
    bool CanClaim() const { return nowStage() > 0 || nowLvl() > 0; }
    /// Pays the rewards of the level just below the frontier.
    void ClaimLast() const;
    /// Names the stages "Stage_" and the levels "Level_" with their two-digit number.
    void Change();
};
