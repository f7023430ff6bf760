#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/campaign/LevelManager.h"
#include "economy/currency/CurrencyTestSupport.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SecureStore.h"
#include "support/TempFolder.h"

// A stage of `levels` levels of one wave of one soldier each, named for the checks.
inline StageEnemyData TestStage(const std::string& enviroment, int levels) {
    StageEnemyData stage;
    stage.enviroment = enviroment;
    for (int l = 0; l < levels; ++l) {
        StageEnemyData::Wave wave;
        StageEnemyData::SoldierInfo soldier;
        soldier.soldier.hp = BigDouble(10.0);
        soldier.soldier.damage = BigDouble(2.0);
        wave.soldiers.push_back(soldier);
        stage.levels.push_back({{}, {wave}});
    }
    stage.OnValidateUpdte();
    return stage;
}

// What the campaign asked of the battle controller.
struct BattleLog {
    struct Start {
        bool event = true;
        const StageEnemyData::Level* lvl = nullptr;
        std::string enviroment;
        engine::Callback<> win, lose;
        engine::Callback<engine::Vec3> addReward;
    };
    std::vector<std::string> headers;
    std::vector<Start> starts;
    int rates = 0;
};

// A secure store in a temp folder that a test can close and reopen (a restart), a save
// blob and the currency registry, and the campaign built on three stages of 3, 4 and 2 levels.
class CampaignScene {
public:
    static constexpr engine::StoreKey Key{7, 1, 2, 3};

    CampaignScene() { Reopen(); }

    // Drops the scene and the store (flushed first when `flush`), then opens both again.
    void Reopen(bool flush = true) {
        manager = nullptr;
        scene.reset();
        if (store && flush) store->Flush();
        store.reset();
        folder = engine::DataFolder::Open(dir.Path());
        store = engine::SecureStore::Open(*folder, Key);
        scene = std::make_unique<engine::Scene>();
        scene->MakeCurrent();
        scene->SetService<engine::SecureStore>(store.get());
        scene->SetService<Korvel::ISaveBlob>(&blob);
        scene->SetService<engine::IAnalytics>(&analytics);
        auto scope = scene->Construct();
        scene->CreateObject("Currencies").AddComponent<Korvel::system::Currency::CurrencyManager>().data =
            TestCurrencies();
    }

    // The level manager, woken; its battle starts with the next frame.
    LevelManager& MakeManager() {
        LevelManager& lm = scene->CreateObject("LevelManager").AddComponent<LevelManager>();
        lm.stages = {TestStage("Env0", 3), TestStage("Env1", 4), TestStage("Env2", 2)};
        lm._rewardKillEnemy = {Korvel::SpecialData::NameCurrency::Gem, BigDouble(5.0)};
        lm.gamePlay.SetHeader = [this](const std::string& title) { log.headers.push_back(title); };
        lm.gamePlay.StartGame = [this](bool event, const StageEnemyData::Level& lvl, const std::string& env,
                                       engine::Callback<> win, engine::Callback<> lose,
                                       engine::Callback<engine::Vec3> reward) {
            log.starts.push_back({event, &lvl, env, win, lose, reward});
        };
        lm.rateShow = [this] { ++log.rates; };
        manager = &lm;
        return lm;
    }

    void Frame() { scene->Step(0.02f); }

    // Writes a saved place straight into the store.
    void SavePlace(int stage, int level) {
        store->SetInt(LevelManager::StageKey, stage);
        store->SetInt(LevelManager::LevelKey, level);
    }

    TempFolder dir;
    std::optional<engine::DataFolder> folder;
    std::unique_ptr<engine::SecureStore> store;
    FakeBlob blob;
    RecordingAnalytics analytics;
    std::unique_ptr<engine::Scene> scene;
    LevelManager* manager = nullptr;
    BattleLog log;
};
