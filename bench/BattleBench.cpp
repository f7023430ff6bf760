// One physics step of a battle: the hero against N - 1 soldiers, half of them swordsmen and
// half bowmen, everybody too sturdy to die, so the fight stays at full size: walking,
// targeting, attacks and their hit moments, arrows in flight and their contacts. Measured
// as a whole scene frame of one fixed step (the battle step, the contact pass, the
// projectiles' flight, the end-of-frame destruction of spent arrows), after ten seconds of
// fighting so the crowd has closed in. N = 20, 200 and 2000 show how the cost grows.
//
// And the whole game booted headless with the campaign battle running behind the main
// menu (no drawing): game seconds per real second, the figure that bounds balance runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "BootedGame.h"
#include "battle/BattleTemplates.h"
#include "battle/Bulllet.h"
#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "battle/FriendManager.h"
#include "battle/GamePlayController.h"
#include "forge/catalogue/GunTemplate.h"
#include "forge/catalogue/ItemPart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "support/TempFolder.h"

namespace {

struct Battlefield {
    engine::Scene scene;
    GunTemplate sword{"Gun_Sword", "", true}, bow{"Gun_Bow", "", false};
    ItemPart swordPart, bowPart;
    StageEnemyData::Level level;
    GamePlayController* controller = nullptr;

    explicit Battlefield(int characters) {
        scene.MakeCurrent();
        swordPart.gun = &sword;
        bowPart.gun = &bow;
        BattleTemplates::Default().Register(scene, {});
        auto scope = std::make_unique<engine::Scene::ConstructionScope>(scene.Construct());
        engine::GameObject& battle = scene.CreateObject("Battle");
        controller = &battle.AddComponent<GamePlayController>();
        engine::GameObject& enemies = battle.CreateChild("Enemies");
        enemies.transform().localPosition = {4, 0, 0};
        auto& enemy = enemies.AddComponent<EnemyManager>();
        enemy.pool.template_ = BattleTemplates::EnemyTemplate;
        enemy.pool.lengthItems = characters;
        engine::GameObject& friends = battle.CreateChild("Friends");
        friends.transform().localPosition = {-4, 0, 0};
        auto& side = friends.AddComponent<FriendManager>();
        ItemCategoryData::Item weapon;
        weapon.part = LevelItemDataType::Gun;
        weapon.item = &swordPart;
        const HeroEquipment hero{BigDouble(1e15), BigDouble(1.0), {weapon}};
        side.equipment = [hero] { return hero; };
        controller->enemy = &enemy;
        controller->friend_ = &side;
        scope.reset();

        // Twelve rows 0.25 apart, 25 columns 0.4 apart for up to 300 soldiers and more columns
        // beyond: every soldier has a start point of its own at each size.
        const int columns = std::max(25, (characters + 11) / 12);
        StageEnemyData::Wave wave;
        for (int k = 0; k + 1 < characters; ++k) {
            StageEnemyData::SoldierInfo info;
            info.pivot = {float(k % columns) * 0.4f, float((k / columns) % 12) * 0.25f - 1.5f};
            info.soldier.hp = BigDouble(1e15);
            info.soldier.damage = BigDouble(1.0);
            info.soldier.gun = k % 2 ? &bowPart : &swordPart;
            wave.soldiers.push_back(info);
        }
        level.waves.push_back(wave);
        controller->Init();
        controller->StartGame(false, level, "", nullptr, nullptr, nullptr);
    }
    void Step() { scene.Step(engine::Time::FixedDeltaTime); }
};

void BM_BattleStep(benchmark::State& state) {
    engine::Log::SetOutputEnabled(false);
    Battlefield field(int(state.range(0)));
    for (int i = 0; i < 500; ++i) field.Step();  // ten seconds: the crowd has closed in
    for (auto _ : state) field.Step();
    state.counters["characters"] = double(state.range(0));
    state.counters["projectiles"] = double(field.scene.FindObjectsOfType<Bulllet>().size());
    engine::Log::SetOutputEnabled(true);
}
BENCHMARK(BM_BattleStep)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_HeadlessGameWithBattle(benchmark::State& state) {
    TempFolder data;
    BootedGame game(data.Path());
    if (!game.ok()) return state.SkipWithError(game.error.c_str());
    engine::Log::SetOutputEnabled(false);
    game.Seconds(4);
    const GamePlayController* battle = game.scene().FindObjectOfType<GamePlayController>();
    if (!battle || !battle->IsPlaying) return state.SkipWithError("no campaign battle running");
    LogTally tally(game.scene());
    for (auto _ : state) game.Frame();
    state.counters["game_seconds_per_second"] =
        benchmark::Counter(double(state.iterations()) * engine::AppHost::HeadlessFrameTime, benchmark::Counter::kIsRate);
    tally.Report(state);
    engine::Log::SetOutputEnabled(true);
}
BENCHMARK(BM_HeadlessGameWithBattle)->Unit(benchmark::kMicrosecond)->MinTime(3);

}  // namespace
