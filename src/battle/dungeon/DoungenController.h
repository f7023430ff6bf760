#pragma once
#include <functional>
#include <vector>

#include "battle/campaign/LevelManager.h"
#include "core/SceneSingleton.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class DoungenData;
class DoungenDetailUI;
class DoungenUIManager;

/// The dungeons: tops their keys up once a day, opens their list and level browser, runs a
/// dungeon level as an event battle through the battle controller and pays it: a victory
/// spends one key, pays the level's rewards and moves the frontier; a defeat (or the
/// player's abandon) spends nothing. A claim spends a key for the rewards of the level just
/// below the frontier. After a dungeon battle the campaign resumes when the list closes.
class DoungenController
    : public Korvel::Helper::Singleton::SceneSingleton<DoungenController,
                                                       Korvel::Helper::Singleton::FindInSceneOrInactive> {
public:
    static constexpr const char* LastDayKey = "LastDayGetKey";

    engine::Ref<DoungenUIManager> _ui;
    engine::Ref<DoungenDetailUI> _uiDetail;
    std::vector<DoungenData*> _doungenDatas;  ///< content outlives the scene
    DoungenData* _data = nullptr;
    int _stage = 0, _lvl = 0;

    /// The battle controller's calls (the same the campaign makes).
    LevelManager::GamePlayCalls gamePlay;
    /// Shows what a dungeon battle pays in coins (its levels pay on victory, not per kill).
    std::function<void(const BigDouble& coins)> showPay;

    void Awake() override;
    void Show();
    /// Closes the list: the upgrade page, and the campaign again after a dungeon battle.
    void Hide();
    void OpenDetail(DoungenData& data);
    void Enter(DoungenData& data, int stage, int lvl);
    void Win();
    void Lose();
    void AddReward(engine::Vec3 /*position*/) {}
    void FullKey();
    void ClaimLast(DoungenData& data);

    /// The coins a level of `data` pays on victory.
    static BigDouble CoinPay(const DoungenData& data, int stage, int lvl);

private:
    /// A dungeon battle took the field: the campaign must start again when the list closes.
    bool campaignReplaced_ = false;
};
