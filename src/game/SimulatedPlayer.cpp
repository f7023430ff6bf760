/*
 * Plays the forge loop in place of a person, at most one kind of move per call. Act tries the
 * moves in a fixed order: settle the offered item, advance the forge level-up, claim a mission,
 * collect from the generators, then strike or buy hammers. HasSomethingToDo asks the same helpers
 * whether a move is open, without making one. The helpers keep no state of their own; everything
 * is read afresh from the scene's systems.
 */
#include "game/SimulatedPlayer.h"

#include "battle/campaign/LevelManager.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/energy/EnergySystem.h"
#include "economy/mission/DailyMission.h"
#include "economy/reward/CurrencyConvertorController.h"
#include "economy/timer/TimerFunc.h"
#include "forge/catalogue/ProbilityData.h"
#include "forge/craft/AutoCraft.h"
#include "forge/craft/SystemCraft.h"
#include "forge/ui/SellEquipItem.h"
#include "frame/PageTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

namespace {

using Korvel::SpecialData::NameCurrency;
using Korvel::system::Currency::CurrencyConvertorController;
using Korvel::system::Currency::CurrencyNeeded;

// Presses a button as a player would: only when it shows and can be pressed.
bool Press(engine::Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

int HammersPerStrike(const SystemCraft& forge) {
    // Without auto-craft a strike costs one hammer, and the lower bound keeps a count of zero from
    // making strikes look free.
    return forge.autoCraft ? std::max(1, static_cast<int>(forge.autoCraft->countMakeItem)) : 1;
}

// With hammers to spare a player strikes several items at once: the largest open count
// that leaves twenty strikes' worth.
void ChooseCount(const SystemCraft& forge, AutoCraft& automatic) {
    auto* currencies = Korvel::system::Currency::CurrencyManager::Instance();
    if (!currencies) return;
    const double hammers = currencies->CountCurrency(forge.typePriceCraft).ToDouble();
    int want = 1;
    // Index i stands for a count of i + 1, searched from the largest down. With 65 hammers a count
    // of 4 needs 80 and fails, while 3 needs 60 and is taken if unlocked. Index 0 is left out
    // because one is already the default.
    for (int i = static_cast<int>(automatic.lvlNeedsCountMake.size()) - 1; i > 0; --i)
        if (automatic.CountUnlocked(i) && (i + 1) * 20 <= hammers) {
            want = i + 1;
            break;
        }
    // Sellect takes the index, not the count, hence the minus one.
    if (want != automatic.countMakeItem) automatic.Sellect(want - 1);
}

bool CanStrike(const SystemCraft& forge) {
    auto* currencies = Korvel::system::Currency::CurrencyManager::Instance();
    return currencies && currencies->ChekCount(forge.typePriceCraft.type, HammersPerStrike(forge));
}

// The shop's offers that pay hammers, once the shop is open.
std::vector<CurrencyConvertorController*> HammerOffers(engine::Scene& scene) {
    std::vector<CurrencyConvertorController*> offers;
    const std::optional<Vector2Int> lock = PageOf(GameState::Shop).lock;
    // A page with no lock is open from the start; a locked one yields an empty list, so the player
    // can't buy from a shop it couldn't enter yet.
    if (lock && !LevelManager::ChekUnlock(scene, *lock)) return offers;
    for (CurrencyConvertorController* offer : scene.FindObjectsOfType<CurrencyConvertorController>(true))
        if (offer->currencyReward.type == static_cast<int32_t>(NameCurrency::Potk)) offers.push_back(offer);
    return offers;
}

CurrencyConvertorController* AffordableHammerOffer(engine::Scene& scene) {
    for (CurrencyConvertorController* offer : HammerOffers(scene))
        if (offer->currencyNeeded.Available()) return offer;
    return nullptr;
}

// The forge level-up's next move: apply a finished wait, take a free skip, start the wait
// once every step is paid, or pay the next step. Null when none can be made now.
enum class ForgeMove { None, LvlUp, Skip, StartWait, PayStep };

// Only decides and changes nothing, so it also serves the check for something to do. While the
// timer runs, the only moves are finishing it or a skip whose price is zero or less; steps are
// paid only when it is stopped.
ForgeMove NextForgeMove(SystemCraft& forge) {
    ProbilityData* level = forge.nowProb();
    Korvel::Tool::Timer::TimerFunc* timer = forge.timerFunc.get();
    if (!level || !timer || forge.IsMax()) return ForgeMove::None;
    if (timer->active) {
        if (timer->Ready()) return ForgeMove::LvlUp;
        return forge.SkipPrice().count <= BigDouble(0) ? ForgeMove::Skip : ForgeMove::None;
    }
    if (level->isMax()) return ForgeMove::StartWait;
    return level->nowPriceUpgrade().Available() ? ForgeMove::PayStep : ForgeMove::None;
}

bool MakeForgeMove(SystemCraft& forge) {
    switch (NextForgeMove(forge)) {
        case ForgeMove::None:
            return false;
        case ForgeMove::LvlUp:
            forge.LvlUp();
            return true;
        case ForgeMove::Skip:
            // A skip can be refused; the false result lets Act go on to its other moves in the
            // same call.
            return forge.Skip();
        case ForgeMove::StartWait:
        case ForgeMove::PayStep:
            // Both moves go through the same call, which is made only once the next step is
            // affordable or all are paid.
            forge.Upgrade();
            return true;
    }
    return false;
}

// The offered item: worn when it raises the power (or fills an empty slot), else sold.
bool DecideOffer(engine::Scene& scene, SystemCraft& forge) {
    if (forge.cashInventory.empty()) return false;
    const bool better = forge.Beats(forge.cashInventory.front());
    SellEquipItem* panel = scene.FindObjectOfType<SellEquipItem>(true);
    // The panel's button is preferred, so the move takes the same way as a real press. If it is
    // hidden or disabled, the forge is called directly, so an offered item can't block the loop.
    if (panel && Press(better ? panel->equip_btn.get() : panel->sell_btn.get())) return true;
    // The panel is not up (an empty slot has no sell button; auto-craft offers nothing).
    if (better)
        forge.Equip();
    else
        forge.Sell();
    return true;
}

// The generators hold at least one whole unit to collect.
bool SomethingToCollect(engine::Scene& scene) {
    const EnergySystem* energy = scene.FindObjectOfType<EnergySystem>(true);
    if (!energy) return false;
    for (const EnergySystem::Currency& generator : energy->currencies)
        if (generator.currentAmount >= BigDouble(1.0)) return true;
    return false;
}

DailyMission* MissionToClaim(engine::Scene& scene) {
    DailyMission* missions = scene.FindObjectOfType<DailyMission>(true);
    return missions && missions->readyReward ? missions : nullptr;
}

}  // namespace

bool SimulatedPlayer::HasSomethingToDo(engine::Scene& scene) {
    SystemCraft* forge = scene.FindObjectOfType<SystemCraft>();
    if (!forge) return false;
    // A strike under way counts as something to do, even though Act may then have no move but to
    // wait.
    if (forge->crafting() || !forge->cashInventory.empty() || CanStrike(*forge)) return true;
    if (NextForgeMove(*forge) != ForgeMove::None) return true;
    if (SomethingToCollect(scene) || MissionToClaim(scene)) return true;
    return AffordableHammerOffer(scene) != nullptr;
}

void SimulatedPlayer::Act(engine::Scene& scene) {
    if (model_ == PlayerModel::Idle) return;
    SystemCraft* forge = scene.FindObjectOfType<SystemCraft>();
    if (!forge) return;
    AutoCraft* automatic = forge->autoCraft.get();
    const bool running = automatic && automatic->active;
    // An item is settled only when no strike is under way and auto-craft is off, so this doesn't
    // interfere with a run that handles its own items.
    if (!running && !forge->crafting() && DecideOffer(scene, *forge)) return;
    if (MakeForgeMove(*forge)) return;
    if (DailyMission* missions = MissionToClaim(scene)) {
        missions->Claim();
        return;
    }
    if (SomethingToCollect(scene)) {
        if (EnergySystem* energy = scene.FindObjectOfType<EnergySystem>(true)) energy->CliamAll();
        return;
    }
    // Level-ups, missions and collecting above may go on during a strike or an auto-craft run, but
    // a new strike may not begin until both are over and no item is waiting.
    if (forge->crafting() || running || !forge->cashInventory.empty()) return;
    // Chosen before the check below, which needs as many hammers as the count. With a count of 3
    // and 2 hammers left, it first drops to 1, and the strike can still be made.
    if (automatic) ChooseCount(*forge, *automatic);
    if (!CanStrike(*forge)) {
        // Buying uses up this call; the strike follows on a later one, when the new hammers are
        // counted.
        if (CurrencyConvertorController* offer = AffordableHammerOffer(scene)) offer->Convert();
        return;
    }
    if (model_ == PlayerModel::AutoCraft && automatic && LevelManager::ChekUnlock(scene, automatic->unlock)) {
        // Set before the run starts, so that better items are worn from its first strike.
        if (!automatic->wearBetter) automatic->SetWearBetter(true);
        automatic->Active();
        return;
    }
    // Reached by the other active models, and by the auto-craft model as long as auto-craft is
    // missing or locked.
    forge->Craft();
}
