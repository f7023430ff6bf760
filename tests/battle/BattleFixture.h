#pragma once
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "battle/BattleTemplates.h"
#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "battle/FriendManager.h"
#include "battle/GamePlayController.h"
#include "battle/Gun.h"
#include "forge/catalogue/GunTemplate.h"
#include "forge/catalogue/ItemPart.h"
#include "frame/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

// A battlefield without pictures: the default templates, the enemy side at (4, 0), the
// hero's side at (-4, 0), the controller, and a record of the outcomes and kills.
class BattleFixture : public testing::Test {
protected:
    void SetUp() override {
        scene.MakeCurrent();
        BattleTemplates::Default().Register(scene, {});
        auto scope = scene.Construct();
        engine::GameObject& battle = scene.CreateObject("Battle");
        controller = &battle.AddComponent<GamePlayController>();
        engine::GameObject& enemies = battle.CreateChild("Enemies");
        enemies.transform().localPosition = {4, 0, 0};
        enemy = &enemies.AddComponent<EnemyManager>();
        enemy->pool.template_ = BattleTemplates::EnemyTemplate;
        enemy->pool.lengthItems = 4;
        engine::GameObject& friends = battle.CreateChild("Friends");
        friends.transform().localPosition = {-4, 0, 0};
        friendSide = &friends.AddComponent<FriendManager>();
        friendSide->equipment = [this] { return equipment; };
        Arm("Gun_Sword", true);
        controller->enemy = enemy;
        controller->friend_ = friendSide;
    }

    // The controller set up (the hero made) and a battle of `level` started.
    // The battle keeps a pointer to its level, as it does to the campaign's: the fixture
    // keeps every started level alive until the end of the test.
    void Start(const StageEnemyData::Level& level, bool isEvent = false) {
        if (!inited) controller->Init();
        inited = true;
        const StageEnemyData::Level& kept = startedLevels.emplace_back(level);
        controller->StartGame(
            isEvent, kept, "", [this] { ++wins; }, [this] { ++losses; },
            [this](engine::Vec3) { ++kills; });
    }

    static StageEnemyData::SoldierInfo Soldier(double hp, double damage, engine::Vec2 pivot = {}) {
        StageEnemyData::SoldierInfo info;
        info.pivot = pivot;
        info.soldier.hp = BigDouble(hp);
        info.soldier.damage = BigDouble(damage);
        return info;
    }
    // One level of `waves` waves, each of the given soldiers.
    static StageEnemyData::Level Level(std::vector<StageEnemyData::SoldierInfo> soldiers, int waves = 1) {
        StageEnemyData::Level level;
        for (int w = 0; w < waves; ++w) level.waves.push_back({"Wave", soldiers});
        return level;
    }

    // The hero's weapon in the equipment (applied by the next Refresh).
    void Arm(const std::string& gun, bool melee) {
        weaponTemplate = {gun, "", melee};
        weaponPart.name = gun;
        weaponPart.gun = &weaponTemplate;
        ItemCategoryData::Item item;
        item.part = LevelItemDataType::Gun;
        item.item = &weaponPart;
        std::erase_if(equipment.items, [](const auto& i) { return i.part == LevelItemDataType::Gun; });
        equipment.items.insert(equipment.items.begin(), item);
    }

    Characater& hero() { return *friendSide->character; }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) scene.Step(engine::Time::FixedDeltaTime);
    }
    void Seconds(double seconds) { Steps(int(seconds / engine::Time::FixedDeltaTime + 0.5)); }

    engine::Scene scene;
    GamePlayController* controller = nullptr;
    EnemyManager* enemy = nullptr;
    FriendManager* friendSide = nullptr;
    GunTemplate weaponTemplate;
    ItemPart weaponPart;
    HeroEquipment equipment;
    bool inited = false;
    std::list<StageEnemyData::Level> startedLevels;
    int wins = 0, losses = 0, kills = 0;
};
