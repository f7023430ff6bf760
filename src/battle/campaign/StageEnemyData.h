#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "forge/catalogue/ItemCategoryData.h"
#include "forge/catalogue/ItemPart.h"
#include "platform/core/Math.h"
#include "platform/numeric/BigDouble.h"

/// One stage of the campaign: its levels in play order and the backdrop every one of its
/// battles is fought on.
struct StageEnemyData {
    /// One enemy soldier's look and strength.
    struct SoldierEnemyData {
        /// The enemy kind (a Soldiers text id): its name in the texts.
        int32_t kind = 0;
        std::string head;        ///< head template; empty: the character keeps its own
        std::string bodySprite;  ///< body picture; empty: the character keeps its own
        engine::Color body = engine::Color::White();
        BigDouble hp;
        BigDouble damage;  ///< base damage of its weapon
        /// Authored; enemies are given no passive abilities from them.
        std::vector<ItemCategoryData::AbilityItem> abilities;
        /// Its weapon: the equipment variant whose gun template the soldier carries. Points
        /// into the catalogue, which outlives the campaign; never null in loaded content.
        const ItemPart* gun = nullptr;
    };

    struct SoldierInfo {
        engine::Vec2 pivot;  ///< offset from the wave's spawn point
        SoldierEnemyData soldier;
    };

    struct Wave {
        std::string name = "Wave";
        std::vector<SoldierInfo> soldiers;
    };

    struct Level {
        std::string name;
        std::vector<Wave> waves;

        int length() const { return static_cast<int>(waves.size()); }
        /// Logs "->Wave k"; null (with an error) outside the level's waves.
        const Wave* GetWave(int k) const;
    };

    /// The asset's name: the stage's entry in the StageName text table ("T01_S01").
    std::string name;
    int32_t nameId = 0;  ///< its text id
    std::vector<Level> levels;
    std::string enviroment;  ///< backdrop template
    /// What each kill of this stage pays, in the campaign's kill currency; 0: the
    /// campaign's own amount. Enemies grow stronger from stage to stage, so the pay does too.
    BigDouble rewardKillEnemy{0.0};

    /// Names the levels "Level k" and the waves "Wave k", counted from 1 within their parent.
    void OnValidateUpdte();
};
