#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/campaign/StageEnemyData.h"
#include "economy/currency/CurrencyNeeded.h"
#include "platform/content/ContentReader.h"

class EquipmentCatalogue;

/// The authored campaign: the stages in campaign order and the reward paid for each kill.
///
/// "Campaign.json" holds {"rewardKillEnemy": {type, count}, "stages": [names]}; every stage
/// is its own asset "stages/<name>.json", named after its entry in the StageName text
/// table:
///   {"enviroment": template, "rewardKillEnemy": coins each kill of the stage pays (optional),
///    "kinds": [{"kind": Soldiers text id, "hp": amount, "damage": amount, "gun": ItemParts name,
///               "abilities": [{"ability": name, "value": percent}],
///               "body": "#RRGGBB", "head": template, "bodySprite": sprite}],
///    "levels": [{"power": amount, "waves": [{"soldiers": [{"kind": id, "pivot": [x, y]}]}]}]}
/// A soldier takes its kind's record with hp and damage multiplied by its level's power
/// (default 1), so a stage's difficulty curve is authored in one number per level. A kind's
/// gun names an equipment part of the catalogue that carries a gun template.
struct CampaignData {
    static constexpr const char* AssetName = "Campaign";
    static constexpr const char* StageFolder = "stages";

    std::vector<StageEnemyData> stages;
    Korvel::system::Currency::CurrencyNeeded rewardKillEnemy;

    /// Reads and checks the campaign and every stage it lists: at least one stage, each
    /// a StageName entry listed once; every stage with a backdrop, at least one level, every
    /// level at least one wave, every wave at least one soldier of a kind the stage defines;
    /// kinds are Soldiers text ids with health above zero, damage not below zero and a gun
    /// of `catalogue`; the kill reward is above zero. Every problem is recorded in `reader`;
    /// nullopt when any. The records point into `catalogue`, which must outlive them.
    /// Without a catalogue (it could not be read) everything but the guns' references is
    /// still checked, so one start lists every problem, and the result is nullopt.
    static std::optional<CampaignData> Load(engine::ContentReader& reader, const EquipmentCatalogue* catalogue);
    static std::optional<CampaignData> Load(engine::ContentReader& reader, const EquipmentCatalogue& catalogue) {
        return Load(reader, &catalogue);
    }
    /// The stage checks on JSON already read; `name` is the stage's asset name.
    static std::optional<StageEnemyData> ReadStage(const engine::Json& json, std::string_view name,
                                                   engine::ContentReader& reader,
                                                   const EquipmentCatalogue* catalogue);
    /// The "kinds" and "levels" of `node` (a stage, or a dungeon's stage), checked as a
    /// stage's are.
    static std::vector<StageEnemyData::Level> ReadLevels(const engine::ContentNode& node,
                                                         const EquipmentCatalogue* catalogue);
    /// The file of stage `name`, as the problems name it: "stages/<name>.json".
    static std::string StageFile(std::string_view name);
};
