/*
 * Starts a battle on the enemy and hero managers and reports how it ended. StartGame sets the
 * scene and stores the callbacks; Win or Lose then ends the battle. `IsPlaying` lets only the
 * first outcome through, and a defeat is reported by a routine after its banner has been shown.
 */
#include "battle/GamePlayController.h"

#include "battle/BattleEffects.h"
#include "battle/BattleSystem.h"
#include "battle/EnemyManager.h"
#include "battle/FriendManager.h"
#include "battle/OutcomePanel.h"
#include "frame/GameManager.h"
#include "frame/HudController.h"
#include "frame/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "presentation/SoundController.h"

void GamePlayController::Awake() { BattleSystem::Of(scene()).controller = this; }

void GamePlayController::Init() {
    if (HUD) HUD->Init();
    if (gameOver) gameOver->Init();
    if (win) win->Init();
    if (friend_) friend_->Init();
}

void GamePlayController::Play(int sound) {
    // Sound 0 means that none was set.
    if (!sound) return;
    if (auto* controller = Korvel::Client::Sound::SoundController::Instance()) controller->Play(sound);
}

void GamePlayController::HideStains() {
    const BattleEffects& effects = scene().Statics<BattleEffects>();
    if (effects.hideStains) effects.hideStains();
}

void GamePlayController::StartGame(bool isEvent, const StageEnemyData::Level& lvl, const std::string& enviroment,
                                   engine::Callback<> onWin, engine::Callback<> onLose,
                                   engine::Callback<engine::Vec3> addRewardKillEnemy) {
    // A defeat still waiting belongs to the battle being replaced: it must not reach the new
    // battle's callbacks.
    if (loseRoutine_) StopRoutine(loseRoutine_);
    // 0 stands for no defeat waiting.
    loseRoutine_ = 0;
    _event = isEvent;
    IsPlaying = true;
    // Only the address is kept, so the caller's level must outlive its use here.
    _lvl = &lvl;
    gameObject().SetActive(true);
    // The old scenery goes even when the new name is empty or has no prefab; the battle then runs
    // without any.
    if (_enviroment) scene().Destroy(*_enviroment);
    _enviroment = nullptr;
    if (!enviroment.empty() && scene().HasPrefab(enviroment)) {
        if (engine::GameObject* placed = scene().Instantiate(enviroment, &gameObject())) {
            placed->transform().localPosition = {0, 0, 0};
            _enviroment = placed;
        }
    }
    if (enemy) {
        enemy->Init(lvl);
        enemy->Restart();
    }
    if (friend_) friend_->StartNewWave();
    // Undoes the 1.5 speed that TimesUp may have left from the battle before.
    time().timeScale = 1;
    GameManager::SetPlaying(true);
    // The success callback can come much later, so it holds a Ref and does nothing once the
    // controller is gone.
    if (armExtraFood) armExtraFood(std::to_string(countAddFood), [self = engine::Ref<GamePlayController>(this)] {
        if (self) self->AddExtraFood();
    });
    if (armTimeUp) armTimeUp("X1.5", [self = engine::Ref<GamePlayController>(this)] {
        if (self) self->TimesUp();
    });
    Play(start_sfx);
    HideStains();
    const BattleEffects& effects = scene().Statics<BattleEffects>();
    if (effects.showEndLvl) {
        const MainMenu* menu = GameManager::mainMenu();
        const std::string title = menu && menu->title_txt ? menu->title_txt->text() : std::string();
        effects.showEndLvl(BannerPrefix + title);
    }
    _lose = std::move(onLose);
    _win = std::move(onWin);
    _addRewardKillEnemy = std::move(addRewardKillEnemy);
    if (restartPowers) restartPowers();
}

void GamePlayController::SetHeader(const std::string& title) {
    if (MainMenu* menu = GameManager::mainMenu()) menu->SetHeaderMain(title);
}

void GamePlayController::AddRewardKillEnemy(engine::Vec3 position) { _addRewardKillEnemy(position); }

void GamePlayController::Win() {
    if (!IsPlaying) return;
    // Cleared before the callback, because a battle started inside it sets the flag again and that
    // must stand.
    IsPlaying = false;
    HideStains();
    // The callback usually starts the next battle at once.
    const engine::Callback<> won = _win;
    // Called through a copy, since StartGame may replace `_win` while the callback is still
    // running.
    won();
}

void GamePlayController::Lose(bool delay) {
    // A defeat after a win, or a second defeat, is ignored.
    if (!IsPlaying) return;
    IsPlaying = false;
    engine::Log::Info("Lose");
    loseRoutine_ = StartRoutine(LoseRoutine(delay));
    if (enemy) enemy->ClearEnemy();
}

engine::Routine GamePlayController::LoseRoutine(bool delay) {
    Play(lose_sfx);
    const BattleEffects& effects = scene().Statics<BattleEffects>();
    if (effects.showEndLvl) effects.showEndLvl(LoseBanner);
    if (delay) {
        co_await engine::WaitForSeconds{DeathDelaySeconds};
        co_await engine::WaitForSeconds{BannerSeconds};
    } else {
        co_await engine::WaitForSeconds{AbandonSeconds};
    }
    // Cleared before the callback: if that calls StartGame, a leftover id would make it stop the
    // very routine it is running in.
    loseRoutine_ = 0;
    HideStains();
    // Copied for the same reason as in Win: a new battle overwrites `_lose`.
    const engine::Callback<> lost = _lose;
    lost();
}

void GamePlayController::NextWave() {
    if (enemy) enemy->NextWave();
    if (friend_) friend_->NextWave();
    HideStains();
}

void GamePlayController::ShowStain(engine::Vec2 position) {
    const BattleEffects& effects = scene().Statics<BattleEffects>();
    if (effects.showStain) effects.showStain(position);
}

// The faster pace lasts until the next StartGame puts the scale back to 1.
void GamePlayController::TimesUp() { time().timeScale = TimesUpScale; }

void GamePlayController::AddExtraFood() {
    if (extraFood) extraFood();
}
