/*
 * Runs a dungeon visit from the list to the battle and back. Enter remembers the dungeon, stage
 * and level, closes the panels and starts the battle with callbacks that lead to Win or Lose; both
 * reopen the list, and Hide later gives the field back to the campaign. The remembered place ties
 * these steps together, since the callbacks carry no arguments about the battle. Balances and the
 * frontier are changed through DoungenData, while this class decides when that happens.
 */
#include "battle/dungeon/DoungenController.h"

#include "battle/dungeon/DoungenData.h"
#include "battle/dungeon/DoungenDetailUI.h"
#include "battle/dungeon/DoungenUIManager.h"
#include "frame/GameManager.h"
#include "frame/SavePipeline.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/SecureStore.h"

void DoungenController::Awake() {
    FullKey();
}

// The default of -1 matches no day of the month, so the first run tops the keys up. Without a
// store the day cannot be compared, and each call tops them up again.
void DoungenController::FullKey() {
    engine::SecureStore* store = scene().Service<engine::SecureStore>();
    // Only the day of the month is compared, as the saved value holds no more.
    const int today = scene().clock().Now().ToFields().day;
    if (store && store->GetInt(LastDayKey, -1) == today) return;
    for (const DoungenData* data : _doungenDatas)
        if (data) data->FullKey();
    if (store)
        store->SetInt(LastDayKey, today);
    else
        engine::Log::Error("DoungenController: no secure store, the daily keys are not remembered");
}

void DoungenController::Show() {
    if (_ui) _ui->Show(*this);
}

void DoungenController::Hide() {
    if (_ui) _ui->Hide();
    if (_uiDetail) _uiDetail->Hide();
    GameManager::SetState(GameState::Upgrade);
    // The list opened over a running campaign battle leaves it be; after a dungeon battle
    // the field is the dungeon's, so the campaign's level starts again.
    if (!campaignReplaced_) return;
    // Cleared before the campaign resumes, so closing the list again does not restart the
    // campaign's level.
    campaignReplaced_ = false;
    if (LevelManager* campaign = scene().FindObjectOfType<LevelManager>()) campaign->ResumeGame();
}

void DoungenController::OpenDetail(DoungenData& data) {
    if (_uiDetail) _uiDetail->Show(data);
}

// An unknown level is turned down before anything changes: the panels stay open and the remembered
// battle is kept.
void DoungenController::Enter(DoungenData& data, int stage, int lvl) {
    const StageEnemyData::Level* level = data.GetLvl(stage, lvl);
    if (!level) {
        engine::Log::Error("DoungenController: " + data.assetName + " has no level " +
                           std::to_string(lvl + 1) + "-" + std::to_string(stage + 1));
        return;
    }
    _data = &data;
    _stage = stage;
    _lvl = lvl;
    // The dungeon battle replaces the campaign's at once, so the campaign is not restarted
    // first.
    if (_ui) _ui->Hide();
    if (_uiDetail) _uiDetail->Hide();
    GameManager::SetState(GameState::Upgrade);
    // Level comes before stage, both counted from 1: stage index 0 with level index 2 gives "3-1"
    // after the dungeon's title.
    const std::string title = data._title + " " + std::to_string(lvl + 1) + "-" + std::to_string(stage + 1);
    if (gamePlay.SetHeader) gamePlay.SetHeader(title);
    if (!gamePlay.StartGame) {
        engine::Log::Error("DoungenController: no battle controller, no dungeon battle started");
        return;
    }
    campaignReplaced_ = true;
    // The callbacks hold a reference and test it when called, so a battle that ends after the
    // controller is gone does nothing here.
    const engine::Ref<DoungenController> self(this);
    gamePlay.StartGame(true, *level, data._enviroment, engine::Callback<>([self] {
                           if (self) self->Win();
                       }),
                       engine::Callback<>([self] {
                           if (self) self->Lose();
                       }),
                       engine::Callback<engine::Vec3>([self](engine::Vec3 at) {
                           if (self) self->AddReward(at);
                       }));
    if (showPay) showPay(CoinPay(data, stage, lvl));
    GameManager::SetState(GameState::MainMenu);
}

void DoungenController::Win() {
    if (!_data) return;
    DoungenData& data = *_data;
    engine::Log::Info("-> Win Doungen Index Stage:" + std::to_string(data.indexStage()) +
                      " Index Lvl:" + std::to_string(data.indexLvl()));
    data._enterPrice.Use("", "");
    Show();
    // Pays for the level fought, which may lie below the frontier; the data's own Win then decides
    // whether the frontier moves. The save moment comes last, when key, rewards and frontier have
    // all been dealt with.
    data.AddReward(_stage, _lvl);
    data.Win(_stage, _lvl);
    SavePipeline::Of(scene()).Moment(SaveMoment::Purchase);
}

void DoungenController::Lose() {
    Show();
    if (_data) OpenDetail(*_data);
}

// CanClaim is tested before Use because Use takes the key. Claiming leaves the frontier where it
// is, so the same level can be claimed again for another key.
void DoungenController::ClaimLast(DoungenData& data) {
    // At the first level there is nothing below the frontier: no key is taken for nothing.
    if (!data.CanClaim() || !data._enterPrice.Use("", "")) return;
    data.ClaimLast();
    SavePipeline::Of(scene()).Moment(SaveMoment::Purchase);
    Show();
    OpenDetail(data);
}

// Adds up both reward lines, as either or both may pay coins; a level that pays none gives 0.
BigDouble DoungenController::CoinPay(const DoungenData& data, int stage, int lvl) {
    BigDouble coins(0.0);
    for (const DoungenData::Reward* line : {&data.reward_01, &data.reward_02})
        if (line->type.type == int32_t(Korvel::SpecialData::NameCurrency::Coin))
            coins += line->GetReward(data, stage, lvl).count;
    return coins;
}
