#pragma once
#include <optional>
#include <string_view>
#include <vector>

#include "battle/campaign/StageEnemyData.h"
#include "economy/currency/CurrencyNeeded.h"
#include "platform/content/ContentReader.h"

/// The authored campaign: the stages in campaign order and the reward paid for each kill.
///
/// "Campaign.json" holds {"rewardKillEnemy": {type, count}, "stages": [names]}; every stage
/// is its own asset "stages/<name>.json", named after its entry in the StageName text
/// table:
///   {"enviroment": template,
///    "kinds": [{"kind": Soldiers text id, "hp": amount, "damage": amount,
///               "body": "#RRGGBB", "head": template, "bodySprite": sprite}],
///    "levels": [{"power": amount, "waves": [{"soldiers": [{"kind": id, "pivot": [x, y]}]}]}]}
/// A soldier takes its kind's record with hp and damage multiplied by its level's power
/// (default 1), so a stage's difficulty curve is authored in one number per level.
struct CampaignData {
    static constexpr const char* AssetName = "Campaign";
    static constexpr const char* StageFolder = "stages";

    std::vector<StageEnemyData> stages;
    Korvel::system::Currency::CurrencyNeeded rewardKillEnemy;

    /// Reads and checks the campaign and every stage it lists: at least one stage, each
    /// a StageName entry listed once; every stage with a backdrop, at least one level, every
    /// level at least one wave, every wave at least one soldier of a kind the stage defines;
    /// kinds are Soldiers text ids with health above zero and damage not below zero; the
    /// kill reward is above zero. Every problem is recorded in `reader`; nullopt when any.
    static std::optional<CampaignData> Load(engine::ContentReader& reader);
    /// The stage checks on JSON already read; `name` is the stage's asset name.
    static std::optional<StageEnemyData> ReadStage(const engine::Json& json, std::string_view name,
                                                   engine::ContentReader& reader);
};
