#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Component;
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
/// left null: plain shapes). A hook gets the object the battle built and adds pictures and
/// animators below it; it returns the parts the battle drives.
struct BattleLook {
    /// The parts of a character body the battle reads.
    struct Body {
        engine::Animator* ani = nullptr;  ///< body animator ("Dead"; optional "Walk" bool, "Attack" trigger)
        engine::SpriteRenderer* bodySprite = nullptr;  ///< tinted per soldier, dressed per body item
        engine::GameObject* headPos = nullptr;
        engine::GameObject* gunPos = nullptr;
        engine::Component* bar = nullptr;  ///< health bar (driven through BattleEffects)
    };
    /// Dresses a character's "Body" child; `hero` tells the side.
    std::function<Body(engine::GameObject& body, bool hero)> dressBody;
    /// Builds a head from its template name under `headPos` (null: none); the head's
    /// animator (if any) plays "Dead".
    std::function<engine::GameObject*(engine::GameObject& headPos, const std::string& head)> makeHead;
    /// Dresses a weapon (its turned part as a child "Root" with a muzzle "Root/PosShoot", when
    /// it makes them); returns its animator (a "Damage" state firing "SubmitDamage"), or null.
    std::function<engine::Animator*(engine::GameObject& weapon, const WeaponKind& kind)> dressWeapon;
    /// Dresses a projectile's visual child.
    std::function<void(engine::GameObject& visual, const BulletKind& kind)> dressBullet;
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
