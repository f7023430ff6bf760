#pragma once
#include <array>
#include <string>

#include "battle/Hp.h"
#include "battle/campaign/StageEnemyData.h"
#include "forge/catalogue/ItemCategoryData.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class SortingGroup;
class SpriteRenderer;
}  // namespace engine
class BattleSystem;
class Gun;
struct HeroEquipment;

/// A fighter, the hero or an enemy soldier: walks to its end point, finds the nearest
/// opponent, stops and attacks within its weapon's reach, walks on when the target is gone.
///
/// The template (see BattleTemplates) gives it a body with these parts, which the look
/// dresses: `ani` on the body (a controller with a "Dead" state; the battle also sets the
/// bool "Walk" while walking and the trigger "Attack" at every attack, when the controller
/// has them), `aniHead` on the head (a "Dead" state), `headPos` and `gunPos` to carry the
/// head and the weapon, `body_sr` the body picture that soldiers tint.
///
/// Its physics step runs from the scene's battle step (BattleSystem), not from FixedUpdate.
class Characater : public Hp {
public:
    enum class State : int32_t { Rotating = 0, Reloading = 1, Fire = 2, Move = 3 };
    using Ability = ItemCategoryData::Ability;

    /// Animator names the look binds to.
    static constexpr const char* DeadState = "Dead";
    static constexpr const char* WalkBool = "Walk";
    static constexpr const char* AttackTrigger = "Attack";
    /// Seconds of the death routine before the body is hidden.
    static constexpr float DeathSeconds = 2.f;
    /// Seconds of the hit flash.
    static constexpr float FlashSeconds = 0.085f;

    engine::Ref<engine::SortingGroup> sorting;
    bool isEnemy = false;
    State state = State::Move;
    engine::Ref<engine::Collider2D> collider2D;
    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::Animator> aniHead;
    float speed = 2;
    engine::Vec2 targetMove;
    engine::Ref<engine::GameObject> gunPos;
    engine::Ref<Gun> gun;
    engine::Ref<engine::GameObject> head;
    engine::Ref<engine::GameObject> headPos;
    engine::Ref<engine::SpriteRenderer> body_sr;
    std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
    engine::Ref<engine::GameObject> body;
    int effectDeath = 0;  ///< SpecialData::Particle shown at death
    float attackSpeed = 0, hpRegen = 0, lifeSteal = 0, blockChance = 0;  ///< zeroed; the passives are live
    std::array<ItemCategoryData::AbilityItem, ItemCategoryData::AbilityCount> passives{};
    BigDouble extraDamage = BigDouble(0.0);
    BigDouble _cashHp = BigDouble(0.0);

    /// (Re)starts a life at `start`, walking to `target`.
    void Born(bool enemy, engine::Vec2 start, engine::Vec2 target);
    /// Enemy set-up from a wave entry.
    void SetData(const StageEnemyData::SoldierInfo& soldierInfo);
    /// Hero set-up from the equipment (base stats already summed by the forge).
    void SetData(const HeroEquipment& playerInventory);
    void Damage(const BigDouble& value, bool attackerIsEnemy, bool isCritical, const Hp::SubmitDamageAction& submit) override;
    void Dead() override;
    void AddHP(const BigDouble& value) { AddExtraHp(value); }
    void AddDamage(const BigDouble& value) { extraDamage += value; }
    /// Life steal: the attacker's share of what it dealt.
    void SubmitDamageAction(const BigDouble& amount);
    /// The summed percentage of an ability on this character.
    float GetPassive(Ability ability) const;
    void FindTarget();
    void UpdataDamage() { ChekHp(); }
    /// The target's position when the weapon has one, else the end point.
    engine::Vec2 target() const;
    void SetHead(const std::string& templateName);
    void UpdateTag();
    void UpdateMaterial(bool hit);
    void Fire() {}
    void Clear() {}

    /// One physics step (regeneration, then, while the battle plays, fighting or walking,
    /// and the drawing order). BattleSystem calls it for every living character.
    void Step(float fixedStep, bool playing);
    bool stepping() const { return stepping_; }
    engine::Vec2 position2() const;
    /// Where the character stood at its last step (the battle's dense copy, read by the
    /// searches over many characters; at most one step old).
    engine::Vec2 steppedPosition() const { return at_; }
    /// The scene's battle step (found once, at creation).
    BattleSystem& battle() const { return *battle_; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class BattleSystem;
    void SetStepping(bool on);
    /// Walking; `at` is the position before the step and after it.
    void StepMove(float fixedStep, engine::Vec2& at);
    /// The weapon from a template under gunPos: its damage, owner, side and reach.
    void PlaceGun(const std::string& gunTemplate, const BigDouble& damage);
    void FaceTowards(float x, float from);
    void SetWalking(bool walking);
    engine::Routine DeathRoutine();
    engine::Routine FlashRoutine();

    bool stepping_ = false;
    bool walking_ = false;
    engine::Vec2 at_;
    BattleSystem* battle_ = nullptr;
    size_t stepSlot_ = 0;
    engine::RoutineId flash_ = 0;
};

/// The passive of the character whose passives apply (a gun's owner, a health pool's
/// character); 0 without one.
inline float PassiveOf(const Characater* owner, ItemCategoryData::Ability ability) {
    return owner ? owner->GetPassive(ability) : 0.f;
}
