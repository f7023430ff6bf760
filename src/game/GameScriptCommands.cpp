/*
 * Adds currency, settles the waiting forge item and jumps through the campaign on behalf of a play
 * script. Each handler checks its arguments and the scene first, and on failure returns false with
 * the reason in `error`. The table at the end gives the number of arguments each command takes,
 * which the handlers rely on when they index `args`.
 */
#include "game/GameScriptCommands.h"

#include "battle/campaign/LevelManager.h"
#include "economy/currency/CurrencyManager.h"
#include "forge/craft/SystemCraft.h"
#include "platform/app/UiPointer.h"
#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"

namespace {

using Args = std::vector<std::string>;

bool Grant(engine::AppHost&, engine::Scene&, const Args& args, std::string& error) {
    auto* currencies = Korvel::system::Currency::CurrencyManager::Instance();
    auto* currency = currencies ? currencies->GetCurrency(args[0]) : nullptr;
    double amount = 0;
    if (!currency) {
        error = "no currency named " + args[0];
        return false;
    }
    // Written as a negated comparison so that a value that is not a number is refused along with
    // zero and negative amounts.
    if (!engine::ParseNumber(args[1], amount) || !(amount > 0)) {
        error = "grant takes an amount above zero";
        return false;
    }
    currency->AddCurrency(BigDouble(amount), "", "");
    return true;
}

bool TapBetter(engine::AppHost& host, engine::Scene& scene, const Args& args, std::string& error) {
    const SystemCraft* forge = scene.FindObjectOfType<SystemCraft>();
    if (!forge) {
        error = "no forge";
        return false;
    }
    // A path that names nothing is a broken script, whether or not an item waits now.
    for (const std::string& path : args)
        if (!scene.FindObject(path)) {
            error = "nothing at " + path;
            return false;
        }
    if (forge->cashInventory.empty()) return true;  // nothing waits for a decision
    // Only the item at the front of the waiting inventory is judged: the first path is tapped if
    // it beats what is worn, the second if not.
    const std::string& button = forge->Beats(forge->cashInventory.front()) ? args[0] : args[1];
    if (engine::UiPointer::Tap(host, scene, button)) return true;
    error = "nothing active to tap at " + button;
    return false;
}

bool Campaign(engine::AppHost&, engine::Scene& scene, const Args& args, std::string& error) {
    LevelManager* campaign = scene.FindObjectOfType<LevelManager>();
    if (!campaign) {
        error = "no campaign";
        return false;
    }
    // Numbers are parsed as doubles, so the comparison with the int refuses fractions: 2.5 is not
    // 2.
    double stage = 0, level = 0;
    const int stages = static_cast<int>(campaign->stages.size());
    if (!engine::ParseNumber(args[0], stage) || stage != int(stage) || stage < 1 || stage > stages) {
        error = "campaign takes a stage from 1 to " + std::to_string(stages);
        return false;
    }
    const int levels = static_cast<int>(campaign->stages[size_t(stage) - 1].levels.size());
    if (!engine::ParseNumber(args[1], level) || level != int(level) || level < 1 || level > levels) {
        error = "stage " + args[0] + " has levels 1 to " + std::to_string(levels);
        return false;
    }
    // Scripts count from 1 and the campaign from 0, so "campaign 2 3" sets stage index 1 and level
    // index 2. Both are set before the battle starts, as it is to begin at that place.
    campaign->indexStage(int(stage) - 1);
    campaign->indexLvl(int(level) - 1);
    campaign->StartGame();
    return true;
}

}  // namespace

std::vector<engine::ScriptRunner::Command> GameScriptCommands() {
    return {{"grant", 2, Grant}, {"tap-better", 2, TapBetter}, {"campaign", 2, Campaign}};
}
