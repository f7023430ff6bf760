/*
 * Runs one fighter's life from spawn through walking and fighting to death. Born starts or
 * restarts a life, and the two SetData overloads dress and arm it, for a soldier from a wave entry
 * and for the hero from equipment. After that Step drives the fighter: StepMove walks and searches
 * until an opponent is in reach, then the weapon acts until its target check fails and walking
 * resumes. Damage goes through the Hp base, and Dead takes the fighter out of stepping at once,
 * while DeathRoutine clears the body away later.
 */
#include "battle/Characater.h"

#include <cmath>

#include "battle/BattleLayers.h"
#include "battle/BattleEffects.h"
#include "battle/BattleSystem.h"
#include "battle/BattleTemplates.h"
#include "battle/EnemyManager.h"
#include "battle/FriendManager.h"
#include "battle/GamePlayController.h"
#include "battle/Gun.h"
#include "forge/catalogue/GunTemplate.h"
#include "forge/catalogue/ItemPart.h"
#include "frame/kit/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using Slot = LevelItemDataType;

/// The weapon a soldier carries when its record names none (content made in code).
constexpr const char* kSoldierGun = "Gun_Sword";

// A negative index from FindParameter means the controller lacks the name, so a look without that
// parameter is skipped instead of being sent a value it can't hold.
bool HasParameter(const engine::Animator* animator, std::string_view name) {
    return animator && animator->controller() && animator->controller()->FindParameter(name) >= 0;
}

void PlayIfPresent(engine::Animator* animator, std::string_view state) {
    if (animator && animator->controller() && animator->controller()->FindState(state) >= 0) animator->Play(state);
}

}  // namespace

void Characater::Awake() {
    _character = this;
    // Stored once because battle() dereferences this pointer without a check, so Awake must have
    // run before the first SetStepping(true).
    battle_ = &BattleSystem::Of(scene());
}

void Characater::OnDisable() { SetStepping(false); }

// Leaves every list that holds a raw pointer to this fighter: the step list, whatever Forget
// covers, and the enemy list. Remove ignores a fighter it doesn't hold, so the hero or an already
// fallen soldier passes through harmlessly.
void Characater::OnDestroy() {
    SetStepping(false);
    BattleSystem& system = BattleSystem::Of(scene());
    system.Forget(*this);
    if (system.enemies) system.enemies->Remove(*this);
}

// Asks BattleSystem to add or drop this fighter and does nothing when the state already matches,
// so Dead, OnDisable and OnDestroy can each call it for the same life. The flag isn't written
// here; BattleSystem is a friend of the class and keeps it.
void Characater::SetStepping(bool on) {
    if (on == stepping_) return;
    BattleSystem& system = battle();
    if (on) system.Add(*this);
    else system.Remove(*this);
}

engine::Vec2 Characater::position2() const { return transform().position().xy(); }

// Health and Lifesteal values are percentages, so 25 means 25%. An ability outside the table reads
// as 0, which leaves the stat unchanged.
float Characater::GetPassive(Ability ability) const {
    const int index = static_cast<int>(ability);
    return index >= 0 && index < ItemCategoryData::AbilityCount ? passives[size_t(index)].value : 0.f;
}

void Characater::FaceTowards(float x, float from) {
    engine::Vec3& scale = transform().localScale;
    // The sign of the x scale mirrors the body, and fabs keeps its size: 1.2 becomes -1.2 when
    // facing left. Equal positions count as left.
    scale.x = x > from ? std::fabs(scale.x) : -std::fabs(scale.x);
}

void Characater::Born(bool enemy, engine::Vec2 start, engine::Vec2 target) {
    // A death routine still waiting from the last life would hide the new body, and for the hero
    // also report a loss, so routines are stopped before anything else. This also cuts a flash
    // short, which is why its id is cleared next and the flash amount is reset below.
    StopAllRoutines();
    flash_ = 0;
    if (ani) ani->Rebind();
    isEnemy = enemy;
    gameObject().SetActive(true);
    gameObject().tag = enemy ? "Enemy" : "Friend";
    gameObject().SetName(enemy ? "Enemy" : "Friend");
    transform().SetPosition({start.x, start.y, 0});
    // Searches read at_, not the transform, so without this they would place the fighter where its
    // last life ended until its first step.
    at_ = start;
    engine::Vec3& scale = transform().localScale;
    scale.x = start.x < target.x ? std::fabs(scale.x) : -std::fabs(scale.x);
    targetMove = target;
    state = State::Move;  // a new life starts walking, whatever the last one was doing
    if (gun) gun->gameObject().SetActive(true);
    // The death routine moved the body to "Off"; a new life fights on its own layer again.
    UpdateTag();
    UpdateMaterial(false);
    // Set directly rather than through SetWalking, which returns early on an equal value. If the
    // last life ended the flag as true, the first walking step would not send the bool to the
    // animator.
    walking_ = false;
    SetStepping(true);
    // Refills from the hp held at this moment; a SetData that follows brings its own maximum and
    // adjusts health again.
    ResetHp();
}

void Characater::SetData(const StageEnemyData::SoldierInfo& soldierInfo) {
    const StageEnemyData::SoldierEnemyData& soldier = soldierInfo.soldier;
    hp = soldier.hp;
    // PlaceGun may replace the weapon, so UpdateTag has to run after it: the layer depends on
    // whether the weapon is melee.
    PlaceGun(soldier.gun && soldier.gun->gun ? soldier.gun->gun->name : std::string(kSoldierGun), soldier.damage);
    lifeSteal = blockChance = attackSpeed = hpRegen = 0;
    if (!soldier.head.empty()) SetHead(soldier.head);
    if (body_sr) {
        if (!soldier.bodySprite.empty())
            if (const UiKit* kit = scene().Service<UiKit>()) body_sr->sprite = kit->SpriteNamed(soldier.bodySprite);
        // The tint is applied even when the record names no picture, so a pooled body doesn't keep
        // the colour of the soldier it was before.
        body_sr->color = soldier.body;
    }
    // Cleared so that a reused body has no bonuses; with Lifesteal at 0 its SubmitDamageAction
    // heals nothing.
    passives = {};
    ResetHp();
    UpdateTag();
    UpdateMaterial(false);
}

// Rebuilds the hero's bonuses from nothing, then applies health, weapon and look. Because the
// passives are cleared first and hp is computed from the equipment's base value, calling it again
// with the same equipment doesn't stack anything.
void Characater::SetData(const HeroEquipment& playerInventory) {
    passives = {};
    for (const ItemCategoryData::Item& item : playerInventory.items)
        for (const ItemCategoryData::AbilityItem& a : item.abilities) {
            const int index = static_cast<int>(a.ability);
            // Index 0 is skipped along with values outside the table, so every later index is
            // valid. The same ability on several items adds up: 10 and 15 give 25.
            if (index <= 0 || index >= ItemCategoryData::AbilityCount) continue;
            passives[size_t(index)].ability = a.ability;
            passives[size_t(index)].value += a.value;
        }
    _cashHp = hp;
    hp = playerInventory.hp * BigDouble(1.0 + double(GetPassive(Ability::Health)) / 100.0);
    // Current health moves by the same amount as the maximum, so wounds are kept. With hp 100 and
    // nowHp 60, a base of 200 and a 25% Health bonus give hp 250 and nowHp 210.
    nowHp += hp - _cashHp;

    const ItemCategoryData::Item* weapon = nullptr;
    for (const ItemCategoryData::Item& item : playerInventory.items)
        if (item.part == Slot::Gun && item.item && item.item->gun) {
            weapon = &item;
            break;
        }
    if (weapon) PlaceGun(weapon->item->gun->name, playerInventory.damage);
    else engine::Log::Error("Characater: the hero has no weapon equipped; keeping the one it holds");
    // PlaceGun was not called in this case, so the weapon still held gets the new damage here.
    if (gun && !weapon) gun->damage = playerInventory.damage;

    const UiKit* kit = scene().Service<UiKit>();
    for (const ItemCategoryData::Item& item : playerInventory.items) {
        if (!item.item) continue;
        if (item.part == Slot::Body && body_sr) {
            if (kit && !item.item->inGame.empty()) body_sr->sprite = kit->SpriteNamed(item.item->inGame);
            body_sr->color = item.item->clr;
        } else if (item.part == Slot::Helmet && !item.item->head.empty()) {
            SetHead(item.item->head);
        }
    }
    if (nowHp > hp) nowHp = hp;
    // A smaller maximum takes its loss from current health, never the life itself (only a
    // blow kills).
    if (nowHp < BigDouble(1.0) && !isDead) nowHp = hp < BigDouble(1.0) ? hp : BigDouble(1.0);
    UpdateHp();
    UpdateTag();
    UpdateMaterial(false);
}

// Makes sure the fighter holds the named weapon and then resets its combat state, also when the
// weapon is kept, so no target from an earlier life survives. If no Gun can be made, the fighter
// is left without one and the other methods check for that.
void Characater::PlaceGun(const std::string& gunTemplate, const BigDouble& damage) {
    // The same kind of weapon is kept (a pooled soldier re-armed with its own weapon).
    if (!gun || gun->gameObject().name() != gunTemplate) {
        if (gun) scene().Destroy(gun->gameObject());
        gun = nullptr;
        engine::GameObject* holder = gunPos ? gunPos.get() : &gameObject();
        if (engine::GameObject* made = scene().Instantiate(gunTemplate, holder)) {
            // The template name is stored as the object's name because the comparison at the top
            // reads it to decide whether the weapon can be kept.
            made->SetName(gunTemplate);
            gun = made->GetComponentInChildren<Gun>(true);
            if (!gun) engine::Log::Error("Characater: weapon template " + gunTemplate + " has no Gun");
        }
    }
    if (!gun) return;
    gun->damage = damage;
    gun->_character = this;
    gun->isEnemy = isEnemy;
    gun->state = Gun::State::Reloading;
    gun->target = nullptr;
    gun->haveTarget = false;
    gun->range = gun->melle ? Gun::MeleeRange : Gun::RangedRange;
}

void Characater::Damage(const BigDouble& value, bool attackerIsEnemy, bool isCritical,
                        const Hp::SubmitDamageAction& submit) {
    if (isDead) return;
    Hp::Damage(value, attackerIsEnemy, isCritical, submit);
    if (gameObject().activeInHierarchy()) {
        // Without stopping the running flash, its end would switch off the new one early. With
        // hits at 0 and 0.05 seconds, the flash now ends at 0.135 instead of 0.085.
        if (flash_) StopRoutine(flash_);
        flash_ = StartRoutine(FlashRoutine());
    }
}

engine::Routine Characater::FlashRoutine() {
    UpdateMaterial(true);
    co_await engine::WaitForSeconds{FlashSeconds};
    UpdateMaterial(false);
    flash_ = 0;
}

// The renderer list is gathered again on each call, inactive ones included, because heads and
// weapons are destroyed and replaced between calls.
void Characater::UpdateMaterial(bool hit) {
    renderers.clear();
    if (body)
        for (engine::SpriteRenderer* r : body->GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            renderers.emplace_back(r);
            r->flashAmount = hit ? 1.f : 0.f;
        }
}

void Characater::Dead() {
    Hp::Dead();
    // Everything that must not wait happens here, in one frame; only the farewell effect, the
    // stain, hiding the body and the hero's loss are left to the routine.
    ShowBar(false);
    // At once: the body stops acting, falls and is drawn behind everyone.
    SetStepping(false);
    SetWalking(false);
    gameObject().layer = BattleLayers::Off;
    PlayIfPresent(ani.get(), DeadState);
    PlayIfPresent(aniHead.get(), DeadState);
    if (gun) gun->gameObject().SetActive(false);
    // Step would overwrite this order from the body's height, so it holds only because stepping
    // has already been stopped.
    if (sorting) sorting->sortingOrder = -1000;
    StartRoutine(DeathRoutine());
    if (isEnemy) {
        BattleSystem& system = BattleSystem::Of(scene());
        // The soldier stops counting as alive now, not when its body disappears two seconds later,
        // so the wave can end while it still lies there.
        if (system.enemies) system.enemies->Remove(*this);
        if (system.controller) system.controller->AddRewardKillEnemy(transform().position());
    }
}

engine::Routine Characater::DeathRoutine() {
    co_await engine::WaitForSeconds{DeathSeconds};
    const BattleEffects& effects = scene().Statics<BattleEffects>();
    const engine::Vec2 at = position2();
    if (effects.show) effects.show(effectDeath, at, false);
    BattleSystem& system = BattleSystem::Of(scene());
    if (system.controller) system.controller->ShowStain(at);
    // Position and side are both copied before Hide, so what follows doesn't depend on the state
    // of a body that has been put away.
    const bool hero = !isEnemy;
    Hide();
    if (hero && system.controller) system.controller->Lose(true);
}

void Characater::SubmitDamageAction(const BigDouble& amount) {
    // With 10% Lifesteal, dealing 50 heals 5. Zero or negative amounts are ignored, so they can't
    // reduce health.
    if (amount.Sign() > 0) AddHp(amount * BigDouble(double(GetPassive(Ability::Lifesteal)) / 100.0));
}

void Characater::FindTarget() {
    if (gun) gun->FindTarget();
}

engine::Vec2 Characater::target() const {
    if (gun && gun->haveTarget)
        if (Hp* t = gun->target.get()) return t->transform().position().xy();
    return targetMove;
}

void Characater::SetHead(const std::string& templateName) {
    if (head) scene().Destroy(*head);
    // Both references are cleared before the new head is made, so if none can be made the body has
    // no head and Dead simply skips the head animation.
    head = nullptr;
    aniHead = nullptr;
    engine::GameObject* holder = headPos ? headPos.get() : &gameObject();
    const BattleLook& look = scene().Statics<BattleLook>();
    engine::GameObject* made = nullptr;
    // A makeHead hook takes priority; the scene's prefab of that name is tried only when no hook
    // is set.
    if (look.makeHead) made = look.makeHead(*holder, templateName);
    else if (scene().HasPrefab(templateName)) made = scene().Instantiate(templateName, holder);
    if (!made) return;
    made->transform().localPosition = {0, 0, 0};
    head = made;
    aniHead = made->GetComponentInChildren<engine::Animator>(true);
}

void Characater::UpdateTag() {
    if (gun) gun->isEnemy = isEnemy;
    // A fighter without a weapon counts as melee. The weapon's side is refreshed here as well, so
    // it follows every change of isEnemy that calls this method.
    const bool melee = !gun || gun->melle;
    gameObject().layer = !melee ? BattleLayers::EnemyRange
                         : isEnemy ? BattleLayers::EnemyMellie
                                   : BattleLayers::FriendMellie;
}

void Characater::SetWalking(bool walking) {
    if (walking == walking_) return;
    walking_ = walking;
    if (HasParameter(ani.get(), WalkBool)) ani->SetBool(WalkBool, walking);
}

void Characater::Step(float fixedStep, bool playing) {
    // Runs before the playing check, so health keeps stepping while the battle is paused or over.
    StepHp(fixedStep);
    if (!playing || isDead) {
        SetWalking(false);
        return;
    }
    if (gun) gun->StepHitMoment(fixedStep);
    if (isDead || !stepping_) return;  // the hit moment may end this life (a counter-blow)
    engine::Vec2 at = position2();
    at_ = at;
    if (state == State::Fire) {
        SetWalking(false);
        if (gun) gun->UpdateState(fixedStep);
        // A lost target only switches the state; walking starts again on the next step.
        if (!gun || !gun->ChekTarget()) state = State::Move;
    } else if (state == State::Move) {
        StepMove(fixedStep, at);
    }
    at_ = at;
    // A lower body is drawn in front: y 0.5 gives -50 and y 1.5 gives -150, which is further back.
    if (sorting) sorting->sortingOrder = static_cast<int>(at.y * -100.f);
}

void Characater::StepMove(float fixedStep, engine::Vec2& at) {
    // This is the target found on the previous step, since FindTarget runs only after the move.
    engine::Vec2 goal = target();
    FaceTowards(goal.x, at.x);
    const engine::Vec2 delta = goal - at;
    const float length = delta.Length();
    // Skipping tiny distances avoids dividing by zero. Otherwise delta / length is a unit
    // direction, so speed 2 with a step of 0.02 moves 0.04 units.
    if (length >= 0.00001f) {
        at += delta * (speed * fixedStep / length);
        transform().SetPosition({at.x, at.y, 0});
    }
    SetWalking(length >= 0.00001f);
    FindTarget();
    if (gun && gun->haveTarget && gun->target) {
        const engine::Vec2 other = gun->target->transform().position().xy();
        const float reach = engine::Vec2::Distance(at, other);
        const BattleSystem& system = battle();
        // Both fighters must be on the field as well as in reach, so a long-range weapon doesn't
        // open fire on someone still walking in.
        state = reach < gun->range && system.OnField(at.x) && system.OnField(other.x) ? State::Fire : State::Move;
    } else {
        state = State::Move;
    }
    if (gun) {
        // The reload wait runs down while walking too, so a weapon can be ready by the time its
        // owner stops.
        gun->cash -= fixedStep;
        if (gun->cash < 0) gun->state = Gun::State::Fire;
    }
    // Checked on every walking step of the hero. target() may be an opponent rather than the end
    // point, but ChekEnd returns while enemies live.
    if (!isEnemy && engine::Vec2::Distance(at, target()) < 1.f) {
        BattleSystem& system = battle();
        if (system.enemies) system.enemies->ChekEnd();
    }
}
