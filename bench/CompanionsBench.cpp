// The special powers: a summon of 100 powers drawn from the shipped summon table (price,
// draws, the summon level counted after each, copies added), and one physics step of a
// battle of 200 fighters with three selected powers cooling down and firing on their own
// (an area hit, a volley and a hit on every enemy, all with short cooldowns so their
// effects keep running), measured as a whole scene frame of one fixed step.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "battle/BattleTemplates.h"
#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "battle/FriendManager.h"
#include "battle/GamePlayController.h"
#include "companions/PowerUpManager.h"
#include "economy/currency/CurrencyManager.h"
#include "forge/catalogue/GunTemplate.h"
#include "forge/catalogue/ItemPart.h"
#include "platform/content/ContentReader.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SecureStore.h"
#include "support/FakeSaveBlob.h"
#include "support/TempFolder.h"

namespace {

PowerUpContent ShippedPowers() {
    // FORGE_SOURCE_DIR when set, else the tree this file is in.
    const char* source = std::getenv("FORGE_SOURCE_DIR");
    // Going up two parents from this source file's own path gives the root above bench/, so the
    // benchmark finds the shipped data without any setup. FORGE_SOURCE_DIR replaces that root when
    // the recorded path does not lead to the tree.
    engine::ContentReader reader((source ? std::filesystem::path(source)
                                         : std::filesystem::path(__FILE__).parent_path().parent_path()) /
                                 "assets" / "data");
    return PowerUpContent::Load(reader).value();
}

// Members are destroyed in reverse order, so the scene goes before the blob, the secure store and
// the folder it works on. Keep scene below them: it is handed plain pointers to blob and secure.
struct Companions {
    TempFolder dir;
    std::optional<engine::DataFolder> folder = engine::DataFolder::Open(dir.Path());
    std::unique_ptr<engine::SecureStore> secure = engine::SecureStore::Open(*folder, engine::StoreKey{});
    FakeSaveBlob blob;
    engine::Scene scene;
    PowerUpManager* powers = nullptr;

    explicit Companions(int summon) {
        scene.MakeCurrent();
        scene.SetService<Korvel::ISaveBlob>(&blob);
        scene.SetService<engine::SecureStore>(secure.get());
        // Held by pointer so that it can be closed before the constructor ends: the currencies,
        // the power table and the unlock rule are all in place by then, and only afterwards does
        // the scene take its first step.
        auto scope = std::make_unique<engine::Scene::ConstructionScope>(scene.Construct());
        auto& currencies =
            scene.CreateObject("Currencies").AddComponent<Korvel::system::Currency::CurrencyManager>();
        Korvel::system::Currency::Currency book;
        book.name = "Book";
        book.firstCount = 1e12;
        // The list is indexed by the NameCurrency value, so it gets its full size first and Book
        // goes into its own slot; the other slots stay default. BM_SummonBatch never tops the
        // balance up, hence the huge amount.
        currencies.data.currencies.resize(Korvel::SpecialData::CurrencyCount);
        currencies.data.currencies[size_t(Korvel::SpecialData::NameCurrency::Book)] = book;
        powers = &scene.CreateObject("PowerUpManager").AddComponent<PowerUpManager>();
        PowerUpContent content = ShippedPowers();
        // Must be changed before SetContent receives the table. The summon benchmark passes 100;
        // the battle passes 1, as it never summons.
        content._countSummon = summon;
        powers->SetContent(content);
        // Every power counts as unlocked, whatever stage and level it asks for.
        powers->chekUnlock = [](Vector2Int) { return true; };
        scope.reset();
        scene.Step(engine::Time::FixedDeltaTime);
    }
};

void BM_SummonBatch(benchmark::State& state) {
    engine::Log::SetOutputEnabled(false);
    Companions game(100);
    // One iteration is a whole batch of 100, so divide the time by 100 for one draw. Nothing is
    // reset between iterations: summon levels and copies carry over from batch to batch.
    for (auto _ : state) game.powers->Make();
    engine::Log::SetOutputEnabled(true);
}
BENCHMARK(BM_SummonBatch)->Unit(benchmark::kMicrosecond);

void BM_BattleStepWithPowers(benchmark::State& state) {
    engine::Log::SetOutputEnabled(false);
    Companions game(1);
    engine::Scene& scene = game.scene;
    GunTemplate sword{"Gun_Sword", "", true};
    ItemPart swordPart;
    swordPart.gun = &sword;
    BattleTemplates::Default().Register(scene, {});
    auto scope = std::make_unique<engine::Scene::ConstructionScope>(scene.Construct());
    engine::GameObject& battle = scene.CreateObject("Battle");
    auto& controller = battle.AddComponent<GamePlayController>();
    engine::GameObject& enemies = battle.CreateChild("Enemies");
    enemies.transform().localPosition = {4, 0, 0};
    auto& enemy = enemies.AddComponent<EnemyManager>();
    enemy.pool.template_ = BattleTemplates::EnemyTemplate;
    enemy.pool.lengthItems = 200;
    auto& side = battle.CreateChild("Friends").AddComponent<FriendManager>();
    ItemCategoryData::Item weapon;
    weapon.part = LevelItemDataType::Gun;
    weapon.item = &swordPart;
    const HeroEquipment hero{BigDouble(1e15), BigDouble(1.0), {weapon}};
    // The lambda keeps its own copy of the equipment, but the weapon inside still points to the
    // local swordPart.
    side.equipment = [hero] { return hero; };
    controller.enemy = &enemy;
    controller.friend_ = &side;
    scope.reset();
    StageEnemyData::Level level;
    StageEnemyData::Wave wave;
    // 199 soldiers and the hero make the 200 fighters.
    for (int k = 0; k < 199; ++k) {
        StageEnemyData::SoldierInfo info;
        // Each soldier gets a start point of its own: k = 30 is column 5, row 1, so (2.0, -1.25).
        // The last, k = 198, is in row 7, so the wrap at twelve rows is not reached here.
        info.pivot = {float(k % 25) * 0.4f, float((k / 25) % 12) * 0.25f - 1.5f};
        info.soldier.hp = BigDouble(1e15);
        info.soldier.damage = BigDouble(1.0);
        info.soldier.gun = &swordPart;
        wave.soldiers.push_back(info);
    }
    level.waves.push_back(wave);
    controller.Init();
    controller.StartGame(false, level, "", nullptr, nullptr, nullptr);
    PowerUpManager& powers = *game.powers;
    // Gives the powers both sides of the fight before the first step in which they can fire.
    powers.battle = {&side, &enemy};
    for (const char* name : {"PW_Meteor", "PW_Arrows", "PW_Thunder"}) {
        PowerUpManager::PW* pw = powers.Find(name);
        // Shortened before the power is equipped and before the warm-up. In seconds, 0.3 is
        // fifteen fixed steps of 0.02, so the powers fire many times during the 500 untimed steps
        // below.
        pw->_data->_coolDown = 0.3f;
        pw->Equip();
    }
    powers.Save();
    // Nothing here triggers a power by hand; the loops only step the scene, so all firing depends
    // on this flag.
    powers._isAutoActive = true;
    for (int i = 0; i < 500; ++i) scene.Step(engine::Time::FixedDeltaTime);
    for (auto _ : state) scene.Step(engine::Time::FixedDeltaTime);
    // Should read 3; a lower figure means that the step was measured with fewer powers than named.
    state.counters["powers"] = double(powers.SellectedPowerUps().size());
    engine::Log::SetOutputEnabled(true);
}
BENCHMARK(BM_BattleStepWithPowers)->Unit(benchmark::kMicrosecond);

}  // namespace
