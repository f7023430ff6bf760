/*
 * Spawns each wave from a pool of bodies, tracks which are alive and moves the battle on when none
 * are left. Init stores the level, and Restart or NextWave then calls InitData to place the
 * soldiers. Deaths come back through Remove, and ChekEnd picks the next wave or the win. The list,
 * its count and the per-scene IsActive flag are changed together on spawning and removal, so code
 * that edits one has to keep the others in step.
 */
#include "battle/EnemyManager.h"

#include <algorithm>
#include <string>

#include "battle/BattleSystem.h"
#include "battle/Characater.h"
#include "battle/GamePlayController.h"
#include "battle/campaign/WaveShower.h"
#include "frame/HudController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

bool EnemyManager::IsActive() {
    engine::Scene* scene = engine::Scene::Current();
    return scene && scene->Statics<Statics>().IsActive;
}

void EnemyManager::SetActive(bool active) { scene().Statics<Statics>().IsActive = active; }

void EnemyManager::Awake() {
    BattleSystem::Of(scene()).enemies = this;
    // The bodies live at the scene's root: every position the battle reads is then one
    // transform deep.
    pool.Init();
}

void EnemyManager::Start() {
    UpdateShower();
    if (const engine::Input* input = scene().Service<engine::Input>()) {
        const engine::Vec2 size = input->viewportSize();
        engine::Log::Info(std::to_string(int(size.x)) + "_" + std::to_string(int(size.y)));
    }
}

// Keeps a pointer to the level, not a copy, so the level must outlive its use here. Nothing is
// spawned until Restart or NextWave.
void EnemyManager::Init(const StageEnemyData::Level& level) {
    data = &level;
    wave = 0;
    if (waveShower) waveShower->Init(level.length());
}

void EnemyManager::Restart() {
    wave = 0;
    InitData();
    UpdateShower();
}

void EnemyManager::NextWave() {
    ++wave;
    InitData();
}

void EnemyManager::InitData() {
    // Old bodies are hidden and the list emptied before the pool is asked for new ones, so a
    // reused body can't appear in the list twice.
    pool.HideAll();
    alives.clear();
    alive = 0;
    if (!data) return;
    nowWave = data->GetWave(wave);
    lengthWave = data->length();
    engine::Log::Info("Init Data");
    if (nowWave) {
        const engine::Vec3 at = transform().position();
        float reach = 0;
        for (const StageEnemyData::SoldierInfo& info : nowWave->soldiers) reach = std::max(reach, info.pivot.x);
        // With depth 6 and a furthest pivot of 9 the factor is 2/3, so pivots 9 and 3 become 6 and
        // 2. A wave that already fits, or a depth of 0, keeps a factor of 1.
        const float squeeze = depth > 0 && reach > depth ? depth / reach : 1.f;
        int k = 0;
        for (const StageEnemyData::SoldierInfo& info : nowWave->soldiers) {
            const float px = at.x + random().Range(rangeMakeX.x, rangeMakeX.y) + 2.f;
            const float py = at.y + random().Range(rangeMakeY.x, rangeMakeY.y);
            Characater* body = pool.EmptyObject();
            if (!body) {
                engine::Log::Error("EnemyManager: no enemy body to spawn");
                // Soldiers placed so far stay and are counted, so a short pool gives a smaller
                // wave, not an unfinished one.
                break;
            }
            body->gameObject().SetName("Enemy_" + std::to_string(k++));
            // Each soldier walks to the mirror of its own random x, without the pivot: px 7 leads
            // to -7 at the same py. Born sets the side before SetData arms the body, and SetData
            // then replaces the health Born filled from the previous hp.
            body->Born(true, {px + info.pivot.x * squeeze, py + info.pivot.y}, {-px, py});
            body->SetData(info);
            body->ResetHp();
            alives.push_back(body);
            ++alive;
        }
    }
    SetActive(alive > 0);
    if (waveShower) waveShower->ShowCount(wave + 1);
    // The counter shows the new wave at once, not only after its first death.
    UpdateShower();
}

void EnemyManager::Remove(Characater& enemy) {
    const auto it = std::find(alives.begin(), alives.end(), &enemy);
    // Both Dead and OnDestroy call this for the same soldier; the second call finds nothing and
    // leaves the count alone.
    if (it == alives.end()) return;
    alives.erase(it);
    --alive;
    SetActive(alive > 0);
    UpdateShower();
}

// Empties only the list and the count; bodies, the counter display and IsActive keep their state.
void EnemyManager::ClearEnemy() {
    alives.clear();
    alive = 0;
}

void EnemyManager::UpdateShower() {
    if (hud) hud->ShowEnergyEnergy(double(alive));
}

void EnemyManager::ChekEnd() {
    if (alive > 0 || !data) return;
    GamePlayController* controller = BattleSystem::Of(scene()).controller;
    if (!controller) return;
    // wave counts from 0, so in a level of 5 waves the win comes at wave 4, and wave 3 leads to
    // the next one.
    if (wave + 1 >= data->length()) controller->Win();
    else controller->NextWave();
}

// Returns the closest living enemy strictly within the distance, or null. On a tie the earlier
// spawned one wins, and positions come from the last step, not the transforms.
Characater* EnemyManager::FindNearTarget(engine::Vec2 position, float distance) {
    indexCash = -1;
    distanceCash = 10000;
    const int32_t count = static_cast<int32_t>(alives.size());
    for (int32_t k = 0; k < count; ++k) {
        const float d = engine::Vec2::Distance(alives[size_t(k)]->steppedPosition(), position);
        if (d < distance && d < distanceCash) {
            indexCash = k;
            distanceCash = d;
        }
    }
    return indexCash >= 0 ? alives[size_t(indexCash)] : nullptr;
}

// Picks the living enemy with the smallest x, the one furthest along its walk when coming from the
// right; equal values keep the earlier spawned one.
Characater* EnemyManager::FindFirst() {
    if (alives.empty()) return nullptr;
    cashIndex = 0;
    float least = alives[0]->position2().x;
    for (int32_t k = 1; k < static_cast<int32_t>(alives.size()); ++k) {
        const float x = alives[size_t(k)]->position2().x;
        if (x < least) {
            least = x;
            cashIndex = k;
        }
    }
    return alives[size_t(cashIndex)];
}

Characater* EnemyManager::FindRandom() {
    if (alives.empty()) return nullptr;
    return alives[size_t(random().Range(0, static_cast<int>(alives.size())))];
}

void EnemyManager::DamageArea(engine::Vec2 position, const BigDouble& damage, float range, bool isCritical,
                              const Hp::SubmitDamageAction& submit) {
    // From the last to the first: an enemy that dies leaves the list behind the walk.
    for (size_t k = alives.size(); k-- > 0;) {
        // A single blow can shrink the list by more than one entry, for example if it is cleared,
        // so the index is checked again before use.
        if (k >= alives.size()) continue;
        Characater* enemy = alives[k];
        if (engine::Vec2::Distance(enemy->position2(), position) < range) enemy->Damage(damage, false, isCritical, submit);
    }
}
