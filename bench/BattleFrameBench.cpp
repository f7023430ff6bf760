// One whole frame of the game on the main menu at 1080 x 1920 while a full battle runs
// behind it: the hero against a wave of 24 soldiers, with their health bars, the damage
// numbers, death puffs and stains; drawn with the null renderer and with the software
// (off-screen SDL) renderer, and in a window (under a display: xvfb-run -a -s "-screen 0
// 1080x1920x24") with the window's renderer. Whenever the wave is over a new one starts outside the timing.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>

#include "BootedGame.h"
#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "battle/FriendManager.h"
#include "battle/GamePlayController.h"
#include "battle/campaign/LevelManager.h"
#include "battle/effects/EffectManager.h"
#include "frame/GameManager.h"
#include "platform/core/Scene.h"
#include "platform/ui/WorldLabel.h"

namespace {

constexpr int kSoldiers = 24;

class FullBattle {
public:
    explicit FullBattle(engine::Scene& scene) : scene_(scene) {
        controller_ = scene.FindObjectOfType<GamePlayController>(true);
        friends_ = scene.FindObjectOfType<FriendManager>(true);
        enemies_ = scene.FindObjectOfType<EnemyManager>(true);
        effects_ = scene.FindObjectOfType<EffectManager>(true);
        auto* levels = scene.FindObjectOfType<LevelManager>(true);
        if (!levels || levels->stages.empty() || levels->stages[0].levels.empty()) return;
        const StageEnemyData& stage = levels->stages[0];
        enviroment_ = stage.enviroment;
        // One wave of every kind of the first stage in a loose crowd, tough enough to last.
        StageEnemyData::Wave wave;
        const auto& first = stage.levels[0].waves[0].soldiers[0].soldier;
        for (int i = 0; i < kSoldiers; ++i) {
            StageEnemyData::SoldierInfo info;
            info.pivot = {0.45f * float(i % 8), -0.35f + 0.35f * float(i / 8)};
            info.soldier = first;
            info.soldier.hp = first.hp * BigDouble(12.0);
            wave.soldiers.push_back(info);
        }
        level_.name = "Bench";
        level_.waves = {wave};
    }
    bool ok() const { return controller_ && friends_ && enemies_ && effects_ && !level_.waves.empty(); }

    void Start() {
        controller_->StartGame(false, level_, enviroment_, {}, {}, {});
        // The hero outlasts the crowd, so the frame measured is always one of a full fight.
        if (Characater* hero = friends_->character.get()) {
            hero->hp = BigDouble(1e12);
            hero->ResetHp();
        }
    }
    bool Running() const { return controller_->IsPlaying && enemies_->alive > 0; }
    int Alive() const { return enemies_->alive; }
    int Labels() const { return int(engine::WorldLabel::LiveLabels(scene_).size()); }
    int Effects() const {
        int shown = 0;
        for (const auto& item : effects_->items)
            for (const auto* list : {&item.pool.Items, &item.pool.extraItem})
                for (const auto& e : *list) shown += e && e->GetState();
        return shown;
    }

private:
    engine::Scene& scene_;
    GamePlayController* controller_ = nullptr;
    FriendManager* friends_ = nullptr;
    EnemyManager* enemies_ = nullptr;
    EffectManager* effects_ = nullptr;
    StageEnemyData::Level level_;
    std::string enviroment_;
};

void BM_BattleFrame(benchmark::State& state) {
    TempFolder data;
    const int renderer = int(state.range(0));  // 0 null, 1 software, 2 the window's
    if (renderer == 2 && !std::getenv("DISPLAY")) return state.SkipWithError("no display for a window");
    BootedGame game(data.Path(), /*draw=*/true, 1080, 1920, renderer == 1, renderer == 2);
    if (!game.ok()) return state.SkipWithError(game.error.c_str());
    engine::Log::SetOutputEnabled(false);
    game.Seconds(4);  // past the opening fade and the save guard
    if (GameManager::state() != GameState::MainMenu) return state.SkipWithError("not on the main menu");
    FullBattle battle(game.scene());
    if (!battle.ok()) return state.SkipWithError("no battle in the scene");
    LogTally tally(game.scene());
    battle.Start();
    game.Seconds(3);  // the crowd walks in and the fight starts

    long frames = 0, alive = 0, labels = 0, effects = 0, restarts = 0;
    for (auto _ : state) {
        if (!battle.Running()) {
            state.PauseTiming();
            battle.Start();
            game.Seconds(3);
            ++restarts;
            state.ResumeTiming();
        }
        game.Frame();
        ++frames;
        alive += battle.Alive();
        labels += battle.Labels();
        effects += battle.Effects();
    }
    state.counters["enemies_alive"] = double(alive) / double(frames);
    state.counters["world_labels"] = double(labels) / double(frames);
    state.counters["effects_shown"] = double(effects) / double(frames);
    state.counters["new_waves"] = double(restarts);
    tally.Report(state);
}

}  // namespace

BENCHMARK(BM_BattleFrame)->ArgName("renderer")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond)->MinTime(3);
