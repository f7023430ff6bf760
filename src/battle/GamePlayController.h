#pragma once
#include <functional>
#include <string>

#include "battle/campaign/StageEnemyData.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class GameObject;
}
class EnemyManager;
class FriendManager;
class GameOver;
class HudController;
class Win;

/// Runs one battle at a time and turns its outcome into exactly one call of the won or lost
/// callback: won when the last wave is cleared, lost 3.5 s after the hero's death routine
/// (5.5 s after the killing blow) or 0.5 s after the player abandons an event battle. Every
/// enemy death goes to the kill callback. A new StartGame replaces the running battle and
/// cancels a defeat still waiting to be reported, so no outcome reaches the new battle's
/// callbacks.
class GamePlayController : public engine::Component {
public:
    static constexpr const char* LoseBanner =
        "<color=#FF0000>مردی!!!</color> \n <color=#FFFFFF>باید بیشتر تلاش کنی.";
    static constexpr const char* BannerPrefix = "<color=#FFFFFF>";
    static constexpr float DeathDelaySeconds = 1.f;
    static constexpr float BannerSeconds = 2.5f;
    static constexpr float AbandonSeconds = 0.5f;
    static constexpr float TimesUpScale = 1.5f;

    bool IsPlaying = false;
    bool _event = false;
    engine::Ref<FriendManager> friend_;  ///< `friend` is a keyword
    engine::Ref<EnemyManager> enemy;
    engine::Ref<engine::GameObject> _enviroment;
    const StageEnemyData::Level* _lvl = nullptr;
    engine::Ref<::GameOver> gameOver;
    engine::Ref<HudController> HUD;
    engine::Ref<::Win> win;
    int start_sfx = 0, win_sfx = 0, lose_sfx = 0;
    engine::Callback<> _lose, _win;
    engine::Callback<engine::Vec3> _addRewardKillEnemy;
    float timeScaleCash = 1;
    int countAddFood = 1;

    // Links to the layers above (set by the scene assembly; unset: skipped).
    /// Arms the two in-battle advert buttons (AdsUnit); unset: they stay hidden.
    std::function<void(const std::string& caption, std::function<void()> success)> armExtraFood, armTimeUp;
    /// Restarts the special powers' cycles.
    std::function<void()> restartPowers;
    /// What the extra-food advert grants (unset: nothing).
    std::function<void()> extraFood;

    bool Event() const { return _event; }
    void Awake() override;
    void Init();
    void StartGame(bool Event, const StageEnemyData::Level& lvl, const std::string& enviroment, engine::Callback<> win,
                   engine::Callback<> lose, engine::Callback<engine::Vec3> addRewardKillEnemy);
    void SetHeader(const std::string& title);
    void AddRewardKillEnemy(engine::Vec3 position);
    void Lose(bool delay);
    void Win();
    void NextWave();
    void ShowStain(engine::Vec2 position);
    void TimesUp();
    void AddExtraFood();
    void Pause() {}
    void Continue() {}

private:
    engine::Routine LoseRoutine(bool delay);
    void HideStains();
    void Play(int sound);
    engine::RoutineId loseRoutine_ = 0;
};
