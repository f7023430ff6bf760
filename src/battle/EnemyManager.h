#pragma once
#include <cstdint>
#include <vector>

#include "battle/Characater.h"
#include "battle/Hp.h"
#include "battle/campaign/StageEnemyData.h"
#include "core/ObjectPool.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class HudController;
class WaveShower;

/// The enemy side: spawns the soldiers of the current wave from a pool of bodies, keeps the
/// living ones in spawn order, answers target queries and decides when a wave is over.
/// Its position (with `rangeMakeX`/`rangeMakeY`) is where the waves spawn.
class EnemyManager : public engine::Component {
public:
    /// Per-scene static: the current wave still has living enemies.
    struct Statics {
        bool IsActive = false;
    };
    static bool IsActive();

    int32_t alive = 0;
    std::vector<Characater*> alives;  ///< spawn order; pointers into the pool, which outlives the list
    const StageEnemyData::Wave* nowWave = nullptr;
    int32_t wave = 0;
    int32_t lengthWave = 0;
    const StageEnemyData::Level* data = nullptr;
    Korvel::Tool::ObjectPool::ObjectPool<Characater> pool;
    engine::Vec2 rangeMakeX;
    engine::Vec2 rangeMakeY;
    /// How deep a wave may stand behind its front soldier: a wave whose pivots reach further
    /// is drawn closer in proportion, keeping its order, so it fits the view (0: as authored).
    float depth = 0;
    int32_t indexCash = -1;
    float distanceCash = 10000;
    float cash2 = 0;
    int32_t cashIndex = 0;
    engine::Ref<WaveShower> waveShower;  ///< the menu's wave markers
    engine::Ref<HudController> hud;      ///< the enemy counter

    void Init(const StageEnemyData::Level& level);
    void Restart();
    void NextWave();
    void InitData();
    void Remove(Characater& enemy);
    void ClearEnemy();
    void UpdateShower();
    /// Wave over: all dead (the hero has reached its end point, which the caller checked).
    void ChekEnd();
    Characater* FindNearTarget(engine::Vec2 position, float distance);
    Characater* FindFirst();
    Characater* FindRandom();
    /// Every living enemy closer than `range` to `position` takes the damage (allied attacker).
    void DamageArea(engine::Vec2 position, const BigDouble& damage, float range, bool isCritical,
                    const Hp::SubmitDamageAction& submit);

    void Awake() override;
    void Start() override;

private:
    void SetActive(bool active);
};
