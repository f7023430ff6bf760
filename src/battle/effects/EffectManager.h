#pragma once
#include <string>
#include <vector>

#include "battle/effects/EffectController.h"
#include "core/ObjectPool.h"
#include "core/SpecialData.h"
#include "frame/StateBase.h"
#include "platform/core/Math.h"

namespace engine {
class GameObject;
}
class UiKit;

/// The battlefield's pooled one-shot effects, one pool per `SpecialData::Particle`: death
/// puffs (0), numbers over enemies (1) and numbers over the hero (2).
///
/// The battle reaches it through the start-up registry:
/// `GameManager::manager<EffectManager>(GameStartup::Manager::EffectManager)`.
class EffectManager : public StateBase {
public:
    using Particle = Korvel::SpecialData::Particle;

    struct Item {
        std::string name;
        Korvel::Tool::ObjectPool::ObjectPool<EffectController> pool;
    };
    std::vector<Item> items;  ///< indexed by Particle

    /// Initialises every pool (start-up).
    void Init();
    /// A free effect of `type` shown at `position` (the flag is not passed on).
    void Show(Particle type, engine::Vec2 position, bool isCritical);
    /// A free effect of `type` showing `value` at `position`, red when critical.
    void Show(Particle type, engine::Vec2 position, const std::string& value, bool isCritical);

    /// Prefab names of the three effect templates and the stain the battle pools.
    static constexpr const char* DeathPrefab = "Effect_Soldier_death";
    static constexpr const char* HitEnemyPrefab = "Effect_Soldier_Hit_Enemy";
    static constexpr const char* HitFriendPrefab = "Effect_Soldier_Hit_Friend";
    static constexpr const char* StainPrefab = "Stain";

    /// Registers the effect and stain templates (sprites from the kit's atlas) and adds
    /// an EffectManager on `parent` with its three pools placed under it.
    static EffectManager& Build(engine::GameObject& parent, const UiKit& kit);
};
