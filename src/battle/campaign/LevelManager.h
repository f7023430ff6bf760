#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/campaign/StageEnemyData.h"
#include "frame/StateBase.h"
#include "core/Vector2Int.h"
#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/store/Obscured.h"

class RewardShower;
namespace engine {
class Scene;
}

/// The static copies of the saved campaign place (one set per scene), refreshed on every
/// read and write of the saved values; the locks test them.
struct LevelManagerStatics {
    int32_t _Indexlvl = 0;
    int32_t _IndexStage = 0;
    bool fresh = false;  ///< read from the store at least once in this scene
};

/// The player's place in the campaign (stage and level, saved) and the endless chain of
/// its battles: starts the current level's battle when first active, moves one level on
/// after a victory (to the next stage after its last level) and one level back after a
/// defeat (never to an earlier stage), starting the next battle at once; pays the kill
/// reward, counting the running battle's pay in the scene's BattlePurse; answers every
/// lock of the game.
///
/// After the last level of the last stage the campaign goes round the last stage again from
/// its first level, each round (saved, "CampaignRound") with soldiers `RoundGrowth` times as
/// strong as the round before. A saved place outside the content (damaged, or content changed) is
/// brought to the nearest real level and saved back.
class LevelManager : public StateBase {
public:
    static constexpr const char* StageKey = "IndexStage";
    static constexpr const char* LevelKey = "indexLvl";
    static constexpr const char* TitlePrefix = " نبرد ";
    static constexpr const char* RoundKey = "CampaignRound";
    /// More rounds of the last stage than anyone plays (a round is hours): a saved one
    /// beyond is damage.
    static constexpr int MaxRound = 100000;
    /// How much stronger (health and damage) each round of the last stage is.
    static constexpr double RoundGrowth = 1.6;

    /// The battle controller's calls the campaign makes.
    struct GamePlayCalls {
        /// Shows the title as the menu title.
        std::function<void(const std::string& title)> SetHeader;
        /// Starts a battle: event flag, level, backdrop template, won, lost and kill callbacks.
        std::function<void(bool event, const StageEnemyData::Level& lvl, const std::string& enviroment,
                           engine::Callback<> win, engine::Callback<> lose,
                           engine::Callback<engine::Vec3> addRewardKillEnemy)>
            StartGame;
    };

    bool _skipUnlock = false;  ///< authored, not used
    GamePlayCalls gamePlay;
    std::vector<StageEnemyData> stages;  ///< campaign order
    Korvel::system::Currency::CurrencyNeeded _rewardKillEnemy;
    engine::Ref<::RewardShower> rewardShower;
    /// Asks for a store rating (the rate prompt decides whether to show itself).
    std::function<void()> rateShow;

    /// Read from the secure store (default 0), copied into the statics (both values are
    /// read, so the copies are fresh together).
    int indexStage();
    /// Written to the secure store and the statics.
    void indexStage(int value);
    int indexLvl();
    void indexLvl(int value);
    /// Rounds of the last stage completed (0 until the campaign's end is first reached).
    int round() const;
    /// The saved stage index of a scene (the locks' copy), read from the store when stale.
    static int SavedStage(engine::Scene& scene);

    /// Null without content (or, for nowLvl, on a saved place outside it: StartGame mends it).
    const StageEnemyData* nowStage();
    const StageEnemyData::Level* nowLvl();

    /// Whether the campaign has reached stage x, level y (both from 1): x - 1 < stage, or
    /// x - 1 = stage and level >= y - 1, on the current scene's static copies. Copies not
    /// yet read in this scene are read from the secure store first, so a lock asked
    /// before the campaign starts already sees the saved place.
    static bool ChekUnlock(Vector2Int pair);
    static bool ChekUnlock(engine::Scene& scene, Vector2Int pair);
    /// The static copies of a scene, read from the store when not yet fresh.
    static const LevelManagerStatics& Place(engine::Scene& scene);
    /// The lock rule itself, for a place given as stage and level indices (from 0).
    static bool Reached(int stage, int level, Vector2Int pair) {
        return pair.x - 1 < stage || (pair.x - 1 == stage && level >= pair.y - 1);
    }

    void StartGame();
    void ResumeGame() { StartGame(); }
    /// One level back within the stage, then StartGame.
    void RestartGame();
    /// The battle's won and lost callbacks.
    void Win();
    void Lose();
    /// What one kill pays now: the one place the kill reward comes from.
    Korvel::system::Currency::CurrencyNeeded KillReward() const { return _rewardKillEnemy; }
    /// One icon of `reward` flies from the dead enemy's world position to the currency's
    /// display and grants it on arrival; without a display or a flying-icon layer the
    /// reward is granted at once.
    void AddReward(engine::Vec3 position, const Korvel::system::Currency::CurrencyNeeded& reward);

    void Start() override;

    /// What the kills of the running battle have paid so far (the scene's BattlePurse).
    const BigDouble& battleCoins();

private:
    /// Both saved values into the held numbers and the static copies (the store is the
    /// truth; without one the held numbers are).
    void ReadPlace();
    void WritePlace(const char* key, engine::ObscuredInt& held, int32_t& copy, int value);
    /// Brings a saved place outside the content to the nearest real level.
    void MendPlace();

    /// The level fought: the authored one, or a stronger copy in later rounds.
    const StageEnemyData::Level* LevelToFight(const StageEnemyData::Level& authored);

    /// The kill callback of battle number `battle`: counted in the purse while that battle
    /// runs (at the kill, its coin still flying to the bar), then paid. A kill that an
    /// earlier battle reports late is paid but not counted.
    void Kill(engine::Vec3 position, uint32_t battle);

    StageEnemyData::Level roundLevel_;
    /// Counts the battles started, so a late reward knows whether its battle still runs.
    uint32_t battle_ = 0;
    engine::ObscuredInt indexStage_;
    engine::ObscuredInt indexLvl_;
};
