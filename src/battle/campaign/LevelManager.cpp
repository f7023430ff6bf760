/*
 * Runs the campaign loop: StartGame launches the battle of the current place, and its callbacks
 * lead to Win, Lose or Kill, the first two of which move the place and start the next battle. The
 * place is held in the secure store, in this object's fields and in the scene's
 * LevelManagerStatics; when a store exists, its values overwrite the other two on each read. The
 * furthest place is tracked apart from the current one, since a defeat moves the current one back.
 * A saved row of defeats decides whether a win may advance.
 */
#include "battle/campaign/LevelManager.h"

#include <algorithm>

#include "core/GameEvents.h"
#include "frame/kit/UiKit.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/ICurrencyShower.h"
#include "economy/reward/GlobalRewardShower.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Canvas.h"
#include "frame/SavePipeline.h"

namespace {

using Korvel::system::Currency::CurrencyManager;
using Korvel::system::Currency::CurrencyNeeded;

// Campaign order: the stage decides and the level only breaks ties, so stage 1 level 9 comes
// before stage 2 level 0.
bool Before(int stage, int level, int otherStage, int otherLevel) {
    return stage < otherStage || (stage == otherStage && level < otherLevel);
}

// The saved place and the furthest one into the copies; a save from before the furthest
// place was kept starts it at the saved place.
void ReadCopies(const engine::SecureStore& store, LevelManagerStatics& place) {
    place._IndexStage = store.GetInt(LevelManager::StageKey, 0);
    place._Indexlvl = store.GetInt(LevelManager::LevelKey, 0);
    place._FurthestStage = store.GetInt(LevelManager::FurthestStageKey, 0);
    place._FurthestLvl = store.GetInt(LevelManager::FurthestLevelKey, 0);
    // Keeps the furthest place from lying behind the current one: with nothing saved for it (0, 0)
    // and a current place of (2, 3), it becomes (2, 3).
    if (Before(place._FurthestStage, place._FurthestLvl, place._IndexStage, place._Indexlvl)) {
        place._FurthestStage = place._IndexStage;
        place._FurthestLvl = place._Indexlvl;
    }
    // Tells Place that the copies are filled, so it does not go to the store again.
    place.fresh = true;
}

}  // namespace

// Brings the fields and the shared copies into line. With a store the data flows from it into
// both; without one the fields are the source and the copies follow them.
void LevelManager::ReadPlace() {
    LevelManagerStatics& place = scene().Statics<LevelManagerStatics>();
    if (const engine::SecureStore* store = scene().Service<engine::SecureStore>()) {
        ReadCopies(*store, place);
        indexStage_ = place._IndexStage;
        indexLvl_ = place._Indexlvl;
        return;
    }
    place._IndexStage = indexStage_;
    place._Indexlvl = indexLvl_;
    if (Before(place._FurthestStage, place._FurthestLvl, place._IndexStage, place._Indexlvl)) {
        place._FurthestStage = place._IndexStage;
        place._FurthestLvl = place._Indexlvl;
    }
    place.fresh = true;
}

// Raises the saved furthest place to the current one and never lowers it. With (1, 4) saved,
// reaching (1, 5) stores (1, 5), and falling back to (1, 3) returns early. If the key does not
// exist yet, the place is written even when it is no further, so that later calls have a saved
// value to compare with.
void LevelManager::ReachPlace() {
    LevelManagerStatics& place = scene().Statics<LevelManagerStatics>();
    const int stage = indexStage();
    const int level = indexLvl();
    engine::SecureStore* store = scene().Service<engine::SecureStore>();
    // The saved furthest place, not the copies: reading them already counts the current place.
    const bool saved = store && store->HasKey(FurthestStageKey);
    const int furthestStage = saved ? store->GetInt(FurthestStageKey, 0) : place._FurthestStage;
    const int furthestLevel = saved ? store->GetInt(FurthestLevelKey, 0) : place._FurthestLvl;
    if (saved && !Before(furthestStage, furthestLevel, stage, level)) return;
    if (Before(furthestStage, furthestLevel, stage, level)) {
        place._FurthestStage = stage;
        place._FurthestLvl = level;
    }
    if (store) {
        store->SetInt(FurthestStageKey, place._FurthestStage);
        store->SetInt(FurthestLevelKey, place._FurthestLvl);
    }
}

// Field, shared copy and store change together. The field and the copy are set first, so without a
// store the campaign still advances for as long as this object lives.
void LevelManager::WritePlace(const char* key, engine::ObscuredInt& held, int32_t& copy, int value) {
    held = value;
    copy = value;
    if (engine::SecureStore* store = scene().Service<engine::SecureStore>()) store->SetInt(key, value);
    else engine::Log::Error("LevelManager: no secure store, the campaign place is not saved");
}

// Each read refreshes from the store first, so it costs store lookups and also overwrites the
// level field and the shared copies.
int LevelManager::indexStage() {
    ReadPlace();
    return indexStage_;
}
void LevelManager::indexStage(int value) {
    WritePlace(StageKey, indexStage_, scene().Statics<LevelManagerStatics>()._IndexStage, value);
}

int LevelManager::indexLvl() {
    ReadPlace();
    return indexLvl_;
}
void LevelManager::indexLvl(int value) {
    WritePlace(LevelKey, indexLvl_, scene().Statics<LevelManagerStatics>()._Indexlvl, value);
}

// Null when the saved index lies outside `stages`, which can happen until MendPlace has run. The
// pointer goes into the vector and lasts only as long as its elements stay in place.
const StageEnemyData* LevelManager::nowStage() {
    const int stage = indexStage();
    if (stage < 0 || stage >= static_cast<int>(stages.size())) return nullptr;
    return &stages[static_cast<size_t>(stage)];
}

const StageEnemyData::Level* LevelManager::nowLvl() {
    const StageEnemyData* stage = nowStage();
    const int level = indexLvl();
    if (!stage || level < 0 || level >= static_cast<int>(stage->levels.size())) return nullptr;
    return &stage->levels[static_cast<size_t>(level)];
}

bool LevelManager::ChekUnlock(Vector2Int pair) {
    engine::Scene* scene = engine::Scene::Current();
    return scene && ChekUnlock(*scene, pair);
}

// Gives the place without needing a LevelManager object. The store is read only while the copies
// are not fresh; without a store they keep their present values and the next call tries again.
const LevelManagerStatics& LevelManager::Place(engine::Scene& scene) {
    LevelManagerStatics& place = scene.Statics<LevelManagerStatics>();
    if (!place.fresh)
        if (const engine::SecureStore* store = scene.Service<engine::SecureStore>())
            ReadCopies(*store, place);
    return place;
}

// The current place is tested as well because the index setters update only its copy; the furthest
// one follows when StartGame calls ReachPlace.
bool LevelManager::ChekUnlock(engine::Scene& scene, Vector2Int pair) {
    const LevelManagerStatics& place = Place(scene);
    return Reached(place._FurthestStage, place._FurthestLvl, pair) ||
           Reached(place._IndexStage, place._Indexlvl, pair);
}

int LevelManager::SavedStage(engine::Scene& scene) { return Place(scene)._IndexStage; }

int LevelManager::round() const {
    const engine::SecureStore* store = scene().Service<engine::SecureStore>();
    return store ? std::max(0, store->GetInt(RoundKey, 0)) : 0;
}

// Gives the authored level itself unless a round has been completed and the last stage is being
// played. Then health and damage grow by RoundGrowth to the power of the rounds: after two rounds,
// by its square.
const StageEnemyData::Level* LevelManager::LevelToFight(const StageEnemyData::Level& authored) {
    const int rounds = round();
    if (rounds <= 0 || indexStage() != static_cast<int>(stages.size()) - 1) return &authored;
    const BigDouble factor = BigDouble::Pow(BigDouble(RoundGrowth), double(rounds));
    // Copied afresh from the authored level, so growth does not pile up from battle to battle. The
    // copy is a member because a pointer to it is returned; the next scaled call overwrites it.
    roundLevel_ = authored;
    for (StageEnemyData::Wave& wave : roundLevel_.waves)
        for (StageEnemyData::SoldierInfo& info : wave.soldiers) {
            info.soldier.hp *= factor;
            info.soldier.damage *= factor;
        }
    return &roundLevel_;
}

// Pulls a saved place back into the campaign. With three stages, the last having ten levels, a
// saved (5, 2) becomes (2, 9), while (1, 40) in a stage of eight levels becomes (1, 7).
void LevelManager::MendPlace() {
    if (stages.empty()) return;
    const int stage = indexStage();
    const int lastStage = static_cast<int>(stages.size()) - 1;
    const int mendedStage = std::clamp(stage, 0, lastStage);
    const int level = indexLvl();
    // Needs at least one level in the stage: std::clamp requires its lower bound, 0, not to exceed
    // `lastLevel`.
    const int lastLevel = static_cast<int>(stages[static_cast<size_t>(mendedStage)].levels.size()) - 1;
    // Past the end of the content the player keeps the furthest level there is.
    const int mendedLevel = stage > lastStage ? lastLevel : std::clamp(level, 0, lastLevel);
    if (mendedStage == stage && mendedLevel == level) return;
    engine::Log::Warning("LevelManager: saved place " + std::to_string(stage + 1) + "-" + std::to_string(level + 1) +
                         " is outside the campaign; continuing at " + std::to_string(mendedStage + 1) + "-" +
                         std::to_string(mendedLevel + 1));
    indexStage(mendedStage);
    indexLvl(mendedLevel);
}

void LevelManager::Start() {
    ReadDefeats();
    StartGame();
}

void LevelManager::ReadDefeats() {
    const engine::SecureStore* store = scene().Service<engine::SecureStore>();
    if (!store) return;
    // -1 matches no stage or level, so a fresh save holds nothing back.
    lostStage_ = store->GetInt(LostStageKey, -1);
    lostLevel_ = store->GetInt(LostLevelKey, -1);
    lossesInRow_ = std::max(0, store->GetInt(LostCountKey, 0));
    lostPower_ = BigDouble(store->GetDouble(LostPowerKey, 0));
}

void LevelManager::SaveDefeats() {
    engine::SecureStore* store = scene().Service<engine::SecureStore>();
    if (!store) return;
    store->SetInt(LostStageKey, lostStage_);
    store->SetInt(LostLevelKey, lostLevel_);
    store->SetInt(LostCountKey, lossesInRow_);
    store->SetDouble(LostPowerKey, lostPower_.ToDouble());
}

void LevelManager::StartGame() {
    // Mending comes before ReachPlace, or a place outside the campaign would be saved as the
    // furthest one.
    MendPlace();
    ReachPlace();
    const StageEnemyData* stage = nowStage();
    const StageEnemyData::Level* level = nowLvl();
    if (!stage || !level) {
        engine::Log::Error("LevelManager: no campaign content, no battle started");
        return;
    }
    // The header puts the level before the stage, both counted from one: stage index 1 with level
    // index 4 reads "5-2" after the prefix.
    const std::string title = std::string(TitlePrefix) + std::to_string(indexLvl() + 1) + "-" +
                              std::to_string(indexStage() + 1);
    if (gamePlay.SetHeader) gamePlay.SetHeader(title);
    if (!gamePlay.StartGame) {
        engine::Log::Error("LevelManager: no battle controller, no battle started");
        return;
    }
    const engine::Ref<LevelManager> self(this);
    // Raised before the kill callback captures it, so each battle's kills carry their own number
    // and Kill can tell late ones apart.
    ++battle_;
    battleCoins_ = BigDouble(0.0);
    ShowBattleCoins();
    // Guarded: the controller may outlive this manager by a frame.
    gamePlay.StartGame(
        false, *LevelToFight(*level), stage->enviroment, engine::Callback<>([self] {
            if (self) self->Win();
        }),
        engine::Callback<>([self] {
            if (self) self->Lose();
        }),
        engine::Callback<engine::Vec3>([self, battle = battle_](engine::Vec3 position) {
            if (self) self->Kill(position, battle);
        }));
}

// True when the next level is the one lost at least MostDefeatsInARow times in a row and the hero
// has not grown since. Equal power still holds back: after losing at 100, a hero of 100 stays and
// one of 101 goes on. Without `heroPower` nobody is held.
bool LevelManager::HeldBack(int nextStage, int nextLevel) const {
    if (lossesInRow_ < MostDefeatsInARow || nextStage != lostStage_ || nextLevel != lostLevel_ || !heroPower)
        return false;
    return !(heroPower() > lostPower_);
}

void LevelManager::Win() {
    if (stages.empty()) return;
    // Makes sure the index into `stages` below is in range.
    MendPlace();
    const int stage = indexStage();
    const int level = indexLvl();
    // Reported before the place moves, so listeners get the level that was fought.
    onOutcome.Invoke(stage, level, true);
    // Only beating the lost level itself ends the row. Winning the level before it, where
    // RestartGame sends the player, must keep the row for HeldBack to work.
    if (stage == lostStage_ && level == lostLevel_ && lossesInRow_ > 0) {
        lossesInRow_ = 0;
        SaveDefeats();
    }
    const bool lastLevel = level + 1 >= static_cast<int>(stages[static_cast<size_t>(stage)].levels.size());
    Korvel::GameEvents::Report(scene(), Korvel::GameEvent::LevelWon);
    if (lastLevel) Korvel::GameEvents::Report(scene(), Korvel::GameEvent::StageWon);
    // The place is left unchanged in this branch, so StartGame below repeats the level just won.
    // The test covers steps within a stage only; the step to a new stage is not held back.
    if (!lastLevel && HeldBack(stage, level + 1)) {
        // Lost too often as strong as it is now: the hero keeps winning here until the
        // forge makes it stronger.
        if (pointAtAnvil) pointAtAnvil();
    } else if (!lastLevel) {
        indexLvl(level + 1);
    } else if (stage + 1 < static_cast<int>(stages.size())) {
        indexStage(stage + 1);
        indexLvl(0);
    } else {
        // The campaign has no end: the last stage again, its soldiers stronger each round.
        indexLvl(0);
        // round() reads the store, so the log line below already sees the raised value: the first
        // repeat stores 1 and is logged as round 2.
        if (engine::SecureStore* store = scene().Service<engine::SecureStore>()) store->SetInt(RoundKey, round() + 1);
        engine::Log::Info("LevelManager: last stage again, round " + std::to_string(round() + 1));
    }
    StartGame();
    // Comes after StartGame, whose ReachPlace has by then written the new furthest place.
    SavePipeline::Of(scene()).Moment(SaveMoment::CampaignStep);
    const LevelManagerStatics& place = scene().Statics<LevelManagerStatics>();
    // Zero-based indices: the third level of the second stage, tested after the place has moved.
    if (place._IndexStage == 1 && place._Indexlvl == 2 && rateShow) rateShow();
}

void LevelManager::Lose() {
    engine::Log::Info("Lose");
    const int stage = indexStage();
    const int level = indexLvl();
    onOutcome.Invoke(stage, level, false);
    const BigDouble power = heroPower ? heroPower() : BigDouble(0);
    // A stronger hero losing starts a new row.
    if (stage != lostStage_ || level != lostLevel_ || power > lostPower_) lossesInRow_ = 0;
    lostStage_ = stage;
    lostLevel_ = level;
    lostPower_ = power;
    ++lossesInRow_;
    SaveDefeats();
    if (lossesInRow_ >= MostDefeatsInARow && pointAtAnvil) pointAtAnvil();
    RestartGame();
}

void LevelManager::RestartGame() {
    // A defeat steps back one level but stays in the stage: level index 4 becomes 3, and 0 stays
    // 0.
    indexLvl(std::max(indexLvl() - 1, 0));
    StartGame();
    SavePipeline::Of(scene()).Moment(SaveMoment::CampaignStep);
}

// A stage's own amount replaces only the count; the currency type still comes from the general
// reward.
CurrencyNeeded LevelManager::KillReward() {
    CurrencyNeeded reward = _rewardKillEnemy;
    if (const StageEnemyData* stage = nowStage(); stage && stage->rewardKillEnemy > BigDouble(0.0))
        reward.count = stage->rewardKillEnemy;
    return reward;
}

void LevelManager::AddReward(engine::Vec3 position) {
    const CurrencyNeeded reward = KillReward();
    // Captures the reward by value and looks the manager up when it runs, because the shower may
    // call it after this method has returned.
    const auto grant = [reward] {
        if (CurrencyManager* manager = CurrencyManager::Instance()) manager->AddCurrency(reward, "", "");
        else engine::Log::Error("LevelManager: no currency registry, kill reward lost");
    };
    ::RewardShower* shower = rewardShower.get();
    const Korvel::system::Currency::ICurrencyShower* target = reward.GetLastShower();
    const engine::Canvas* canvas = shower ? shower->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
    const engine::Camera* camera = engine::Camera::main(scene());
    // Paid at once when the flight cannot be shown, so the player's income does not depend on the
    // interface.
    if (!shower || !shower->isActiveAndEnabled() || !target || !canvas || !camera) {
        grant();
        return;
    }
    // The kill's world position goes through the camera to screen pixels and from there to canvas
    // units, in which the flight is drawn.
    const engine::Vec2 start = canvas->ScreenToCanvas(camera->WorldToScreenPoint(position).xy());
    const UiKit* kit = scene().Service<UiKit>();
    const engine::Sprite sprite = kit ? kit->SpriteNamed(reward.GetSprite()) : engine::Sprite{};
    shower->Show(sprite, start, target->posShow().xy(), grant);
}

// A kill reported after the next battle has begun still pays its reward, but it stays out of the
// new battle's coin total and raises no Kill event.
void LevelManager::Kill(engine::Vec3 position, uint32_t battle) {
    // Counted at the kill, while its coin is still on its way to the bar.
    if (battle == battle_) {
        battleCoins_ += KillReward().count;
        ShowBattleCoins();
        Korvel::GameEvents::Report(scene(), Korvel::GameEvent::Kill);
    }
    AddReward(position);
}

void LevelManager::ShowBattleCoins() {
    if (showBattleCoins) showBattleCoins(battleCoins_);
}
