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
    /// The furthest place ever reached (saved): the locks test it, so a defeat that moves
    /// the campaign back never closes what was once open.
    int32_t _FurthestLvl = 0;
    int32_t _FurthestStage = 0;
    bool fresh = false;  ///< read from the store at least once in this scene
};

/// The player's place in the campaign (stage and level, saved) and the endless chain of
/// its battles: starts the current level's battle when first active, moves one level on
/// after a victory (to the next stage after its last level) and one level back after a
/// defeat (never to an earlier stage), starting the next battle at once; pays the kill
/// reward; answers every lock of the game.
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
    static constexpr const char* FurthestStageKey = "FurthestStage";
    static constexpr const char* FurthestLevelKey = "FurthestLvl";
    /// Defeats on one level after which the hero keeps to the level below until it is stronger.
    static constexpr int MostDefeatsInARow = 3;
    /// The row of defeats (saved, so a restart does not forget it): the level, how often,
    /// and the hero's power at the last of them.
    static constexpr const char* LostStageKey = "LostStage";
    static constexpr const char* LostLevelKey = "LostLvl";
    static constexpr const char* LostCountKey = "LostInRow";
    static constexpr const char* LostPowerKey = "LostPower";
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
    /// Shows what the kills of the running battle have paid so far: 0 when a battle starts,
    /// then each kill's reward at the kill (its coin still flying to the bar). A kill that
    /// an earlier battle reports late is paid but not counted.
    std::function<void(const BigDouble& coins)> showBattleCoins;
    /// The hero's power now; unset: a defeat streak never holds the hero back.
    std::function<BigDouble()> heroPower;
    /// Points the player at the anvil (the hero is held back until it is stronger).
    std::function<void()> pointAtAnvil;
    /// Every outcome of a campaign battle, before the campaign moves: stage and level
    /// indices of the battle fought, and whether it was won.
    engine::Event<int, int, bool> onOutcome;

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

    /// Whether the campaign has ever reached stage x, level y (both from 1): x - 1 < stage,
    /// or x - 1 = stage and level >= y - 1, for the furthest place reached on the current
    /// scene's static copies. Copies not yet read in this scene are read from the secure
    /// store first, so a lock asked before the campaign starts already sees the saved place.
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
    /// The battle's kill callback: one icon flies from the dead enemy's world position to
    /// the reward currency's display and grants the reward on arrival; without a display
    /// or a flying-icon layer the reward is granted at once.
    void AddReward(engine::Vec3 position);
    /// What a kill pays now: the current stage's amount, or the campaign's.
    Korvel::system::Currency::CurrencyNeeded KillReward();

    void Start() override;

    /// What the kills of the running battle have paid so far.
    const BigDouble& battleCoins() const { return battleCoins_; }

private:
    /// Both saved values into the held numbers and the static copies (the store is the
    /// truth; without one the held numbers are).
    void ReadPlace();
    /// Moves the furthest place on when the current place has passed it (saved).
    void ReachPlace();
    /// After a victory: whether the next level is one the hero has lost too often in a row
    /// with the power it has now.
    bool HeldBack(int nextStage, int nextLevel) const;
    void ReadDefeats();
    void SaveDefeats();
    void WritePlace(const char* key, engine::ObscuredInt& held, int32_t& copy, int value);
    /// Brings a saved place outside the content to the nearest real level.
    void MendPlace();

    /// The level fought: the authored one, or a stronger copy in later rounds.
    const StageEnemyData::Level* LevelToFight(const StageEnemyData::Level& authored);

    /// The kill callback of battle number `battle`: counted while that battle runs, then paid.
    void Kill(engine::Vec3 position, uint32_t battle);
    void ShowBattleCoins();

    StageEnemyData::Level roundLevel_;
    BigDouble battleCoins_;
    /// Counts the battles started, so a late reward knows whether its battle still runs.
    uint32_t battle_ = 0;
    engine::ObscuredInt indexStage_;
    engine::ObscuredInt indexLvl_;
    /// The level lost last, how often in a row, and the hero's power at that defeat.
    int lostStage_ = -1, lostLevel_ = -1, lossesInRow_ = 0;
    BigDouble lostPower_;
};
