/*
 * Makes the single hero, dresses it from the forge's equipment and puts it at its place for each
 * wave. Init creates the hero hidden; the first set of equipment that reaches Refresh fills in its
 * data and has it born. Until Init has made a hero, the other methods that need one do nothing.
 */
#include "battle/FriendManager.h"

#include "battle/BattleSystem.h"
#include "battle/Characater.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

engine::Vec2 FriendManager::position2() const { return transform().position().xy(); }

void FriendManager::Awake() { BattleSystem::Of(scene()).friends = this; }

void FriendManager::Init() {
    if (character) return;
    engine::GameObject* made = scene().Instantiate(HeroTemplate, &gameObject());
    character = made ? made->GetComponentInChildren<Characater>(true) : nullptr;
    if (!character) {
        engine::Log::Error("FriendManager: no hero template");
        return;
    }
    // Hidden until equipment arrives: Refresh takes an inactive hero as one still to be born.
    character->gameObject().SetActive(false);
    if (equipment) Refresh();
}

void FriendManager::StartNewWave() {
    if (!character) return;
    const engine::Vec2 at = position2();
    // From x = -3 the hero walks towards 2 + 3 = 5. The reset comes after Born so that the start
    // is -5, two units further back.
    character->Born(false, at, {2 - at.x, at.y});
    ResetPosCharacter();
}

void FriendManager::ResetPosCharacter() {
    if (!character) return;
    const engine::Vec2 at = position2();
    character->transform().SetPosition({at.x - 2, at.y, 0});
}

void FriendManager::Refresh(const HeroEquipment& playerInventory) {
    if (!character) return;
    character->SetData(playerInventory);
    // An active hero keeps its place and health bar walk; only its data changes.
    if (!character->gameObject().activeSelf()) {
        const engine::Vec2 at = position2();
        character->Born(false, at, {-at.x, at.y});
    }
}

void FriendManager::Refresh() {
    if (!equipment) return;
    if (const std::optional<HeroEquipment> supplied = equipment()) Refresh(*supplied);
}

void FriendManager::RestartGame() {
    if (!character) return;
    character->ResetHp();
    StartNewWave();
}

void FriendManager::Select(int) {
    if (onSelect) onSelect();
}

Characater* FriendManager::FindNearTarget(engine::Vec2 position, float distance) {
    Characater* hero = character.get();
    if (!hero || !hero->gameObject().activeInHierarchy()) return nullptr;
    // A hero exactly `distance` away is out of reach.
    return engine::Vec2::Distance(hero->position2(), position) < distance ? hero : nullptr;
}

void FriendManager::DamageArea(engine::Vec2 position, const BigDouble& damage, float range, bool isCritical,
                               const Hp::SubmitDamageAction& submit) {
    if (Characater* hero = FindNearTarget(position, range)) hero->Damage(damage, true, isCritical, submit);
}
