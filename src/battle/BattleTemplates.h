#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Component;
class SortingGroup;
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace engine

/// A weapon kind: the prefab the characters carry (named as the catalogue's gun templates,
/// "Gun_Sword", "Gun_Bow", ...) and how it fights.
struct WeaponKind {
    std::string name;
    bool melle = true;
    bool area = false;
    float areaRange = 0;  ///< blast radius of an area weapon
    float fireRate = 1.5f;
    int countShoot = 1;
    std::string bullet;  ///< projectile prefab of a ranged weapon
    int damage_sfx = 0;  ///< sound id
};

/// A projectile kind: the prefab (ArrowBullet, DirectBullet or MortarBullet) and its flight.
struct BulletKind {
    enum class Flight { Arrow, Direct, Mortar };
    std::string name;
    Flight flight = Flight::Arrow;
    float speed = 0.6f;  ///< arc duration in seconds, or units per second for a homing shot
    float heigth = 1.5f;
    float delayDamage = 0.f;
    float timeAlive = 1.f;
    int damage_sfx = 0;
};

/// How the look dresses the battle's templates; every hook is optional (unset, or a part
/// left null: plain shapes). A hook gets the template's object and builds the pictures and
/// animators under it; it returns the parts the battle drives.
struct BattleLook {
    struct Character {
        engine::SortingGroup* sorting = nullptr;  ///< on the character's object
        engine::GameObject* body = nullptr;       ///< the subtree holding every body renderer
        engine::Animator* ani = nullptr;          ///< body animator ("Dead"; optional "Walk" bool, "Attack" trigger)
        engine::SpriteRenderer* bodySprite = nullptr;  ///< tinted per soldier, dressed per body item
        engine::GameObject* headPos = nullptr;
        engine::GameObject* gunPos = nullptr;
        engine::Component* bar = nullptr;  ///< health bar (driven through BattleEffects)
    };
    struct Weapon {
        engine::GameObject* root = nullptr;      ///< turned towards the target
        engine::GameObject* posShoot = nullptr;  ///< muzzle
        engine::SpriteRenderer* gun_sr = nullptr;
        engine::Animator* ani = nullptr;  ///< "Damage" state firing "SubmitDamage"
    };
    std::function<Character(engine::GameObject& character, bool hero)> dressCharacter;
    /// Builds a head from its template name under `headPos` (null: none); the head's
    /// animator (if any) plays "Dead".
    std::function<engine::GameObject*(engine::GameObject& headPos, const std::string& head)> makeHead;
    std::function<Weapon(engine::GameObject& weapon, const WeaponKind& kind)> dressWeapon;
    /// Builds a projectile's visual child; returns it.
    std::function<engine::GameObject*(engine::GameObject& projectile, const BulletKind& kind)> dressBullet;
};

/// The battle's templates as prefabs of the scene: the enemy body ("Enemy"), the hero
/// ("Hero"), every weapon kind and projectile kind; dressed through `look`.
struct BattleTemplates {
    static constexpr const char* EnemyTemplate = "Enemy";
    std::vector<WeaponKind> weapons;
    std::vector<BulletKind> bullets;

    /// The weapons of the catalogue (sword, bow, cannon, musket, pistol, tank, laser) and
    /// their projectiles.
    static BattleTemplates Default();
    void Register(engine::Scene& scene, const BattleLook& look) const;
    const WeaponKind* Weapon(const std::string& name) const;
};
