/*
 * Places a fired power's effect and deals its damage. Run stores the level and end action and sets
 * the position, LateUpdate keeps a hero-bound effect on the hero, and the damage helpers reach the
 * hero and the enemies through battle, where either may be absent.
 */
#include "companions/PowerUpController.h"

#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "battle/FriendManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "presentation/SoundController.h"

Characater* PowerUpBattle::Hero() const {
    return friends ? friends->character.get() : nullptr;
}

void PowerUpController::Run(int lvl, std::function<void()> endAction) {
    _lvl = lvl;
    _endAction = std::move(endAction);
    if (data.fireSfx != 0)
        if (auto* sound = Korvel::Client::Sound::SoundController::Instance()) sound->Play(data.fireSfx);
    if (data._posStart == PosStart::Player) {
        const engine::Vec2 at = HeroPosition() + data._pivot;
        transform().SetPosition({at.x, at.y, 0});
    } else {
        transform().localPosition = {data._pivot.x, data._pivot.y, 0};
    }
}

void PowerUpController::End() {
    if (_endAction) _endAction();
}

BigDouble PowerUpController::CalculateDamage() const {
    const Characater* hero = battle.Hero();
    const float bonus = hero ? hero->GetPassive(ItemCategoryData::Ability::Skill_Damage) : 0.f;
    // The bonus is in percent: a base damage of 200 with a bonus of 50 gives 200 * 1.5 = 300.
    // Without a hero the base stays as it is.
    return data._damage.Value(_lvl) * BigDouble(1.0 + double(bonus) / 100.0);
}

void PowerUpController::LateUpdate() {
    if (data._posStart != PosStart::Player) return;
    const engine::Vec2 at = HeroPosition() + data._pivot;
    transform().SetPosition({at.x, at.y, 0});
}

engine::Vec2 PowerUpController::HeroPosition() const {
    const Characater* hero = battle.Hero();
    return hero ? hero->position2() : engine::Vec2{};
}

void PowerUpController::DamageEnemies(engine::Vec2 at, float radius) {
    EnemyManager* enemies = battle.enemies.get();
    if (!enemies) return;
    // Computed per hit: a change of the hero's bonus in between is seen.
    for (size_t i = enemies->alives.size(); i-- > 0;) {
        // If the hit at index 4 leaves three enemies, index 3 is skipped and 2 comes next.
        if (i >= enemies->alives.size()) continue;  // a death shortened the list
        Characater* enemy = enemies->alives[i];
        if (!enemy) continue;
        // The sign is tested first, as the square below would turn -3 into a reach of 3. A radius
        // of 0 hits no one.
        if (radius >= 0) {
            const engine::Vec2 d = enemy->position2() - at;
            if (d.x * d.x + d.y * d.y >= radius * radius) continue;
        }
        enemy->Damage(CalculateDamage(), false, false, {});
    }
}
