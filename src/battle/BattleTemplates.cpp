/*
 * Builds the battle's characters, weapons and projectiles in code and offers them to a scene as
 * named prefabs. Default fills the tables of kinds, and Register stores the look in the scene and
 * registers one builder for each kind plus the enemy and the hero. A builder creates the root
 * object, lets the look's hook dress it, fills in whatever the hook left out with plain shapes and
 * marker objects, and then connects the parts to the battle component. The hook has to run before
 * the fallbacks, because they are chosen by what it left missing.
 */
#include "battle/BattleTemplates.h"

#include "battle/ArrowBullet.h"
#include "battle/Characater.h"
#include "battle/DirectBullet.h"
#include "battle/Gun.h"
#include "battle/MortarBullet.h"
#include "frame/kit/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SortingGroup.h"
#include "platform/render/SpriteRenderer.h"
#include "core/SpecialData.h"
#include "presentation/SoundIds.h"

namespace {

using engine::GameObject;
using Sfx = Korvel::SpecialData::Sound::Sfx;

/// The drawing layer of everything on the battlefield, above the backdrop.
constexpr int kBattleLayer = 0;

// Without a parent the object is created directly in the scene.
GameObject& MakeRoot(engine::Scene& scene, GameObject* parent, const std::string& name) {
    return parent ? parent->CreateChild(name) : scene.CreateObject(name);
}

/// A plain shape sprite of `size` world units: the look of a template nobody dressed.
engine::SpriteRenderer& Shape(GameObject& object, const std::string& sprite, engine::Vec2 size, engine::Color color) {
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sortingLayer = kBattleLayer;
    renderer.color = color;
    // The kit is an optional service; without it the renderer keeps its default sprite.
    if (const UiKit* kit = object.scene().Service<UiKit>()) renderer.sprite = kit->SpriteNamed(sprite);
    const engine::Vec2 natural = renderer.sprite.UnitSize();
    // Scales the sprite to the wanted size: a width of 0.8 from a sprite 2 units wide gives 0.4. A
    // sprite without size keeps its scale, which avoids dividing by zero.
    if (natural.x > 0 && natural.y > 0) object.transform().localScale = {size.x / natural.x, size.y / natural.y, 1};
    return renderer;
}

// Builds the same structure for both sides; `hero` is passed to the dressing hook and sets
// ShowDefault and the speed.
void BuildCharacter(GameObject& root, const BattleLook& look, bool hero) {
    auto& sorting = root.AddComponent<engine::SortingGroup>();
    sorting.sortingLayer = kBattleLayer;
    GameObject& body = root.CreateChild("Body");
    BattleLook::Body parts;
    if (look.dressBody) parts = look.dressBody(body, hero);
    // Each missing part is replaced on its own, so a look may supply a sprite and still rely on
    // the default head and gun positions. The animator and the bar have no fallback and stay null.
    if (!parts.bodySprite) {
        GameObject& shape = body.CreateChild("Shape");
        shape.transform().localPosition = {0, 0.55f, 0};
        parts.bodySprite = &Shape(shape, "circle", {0.8f, 1.0f}, engine::Color::White());
    }
    if (!parts.headPos) {
        parts.headPos = &body.CreateChild("HeadPos");
        parts.headPos->transform().localPosition = {0, 1.25f, 0};
    }
    if (!parts.gunPos) {
        parts.gunPos = &body.CreateChild("GunPos");
        parts.gunPos->transform().localPosition = {0.35f, 0.6f, 0};
    }
    // The body's shape for the projectiles' hit test (BattleSystem), outside the contact pass.
    auto& box = root.AddComponent<engine::BoxCollider2D>();
    // Half the height as offset puts the box from y 0 to 1.2, so it stands on the character's
    // origin.
    box.size = {0.7f, 1.2f};
    box.offset = {0, 0.6f};
    box.SetEnabled(false);
    auto& character = root.AddComponent<Characater>();
    character.sorting = &sorting;
    character.collider2D = &box;
    character.body = &body;
    character.ani = parts.ani;
    character.body_sr = parts.bodySprite;
    character.headPos = parts.headPos;
    character.gunPos = parts.gunPos;
    character.progesbar = parts.bar;
    character.ShowDefault = hero;
    character.speed = hero ? 2.f : 1.6f;
    character.effectDeath = int(Korvel::SpecialData::Particle::Soldier_death);
}

// Expects a turning part named "Root" with a muzzle "PosShoot" below it, and creates either one if
// the look did not.
void BuildWeapon(GameObject& root, const WeaponKind& kind, const BattleLook& look) {
    engine::Animator* animator = look.dressWeapon ? look.dressWeapon(root, kind) : nullptr;
    // Searched after dressing, so a part made by the look is used and the plain shape is not added
    // over it.
    GameObject* turn = root.Find("Root");
    engine::SpriteRenderer* picture = nullptr;
    if (!turn) {
        turn = &root.CreateChild("Root");
        GameObject& shape = turn->CreateChild("Shape");
        shape.transform().localPosition = {0, 0.2f, 0};
        picture = &Shape(shape, "white", kind.melle ? engine::Vec2{0.12f, 0.7f} : engine::Vec2{0.25f, 0.25f},
                         engine::Color{0.75f, 0.75f, 0.8f, 1});
    } else {
        // The look's own first sprite serves as the weapon's picture; it may be null if there is
        // none below the part.
        picture = turn->GetComponentInChildren<engine::SpriteRenderer>(true);
    }
    // Checked apart from "Root", since a look may make the turning part without a muzzle.
    GameObject* muzzle = turn->Find("PosShoot");
    if (!muzzle) {
        muzzle = &turn->CreateChild("PosShoot");
        muzzle->transform().localPosition = {0, 0.4f, 0};
    }
    auto& gun = root.AddComponent<Gun>();
    gun.root = turn;
    gun.posShoot = muzzle;
    gun.gun_sr = picture;
    gun.melle = kind.melle;
    gun.area = kind.area;
    gun.areaRange = kind.areaRange;
    gun.fireRate = kind.fireRate;
    gun.countShoot = kind.countShoot;
    gun.bullet = kind.bullet;
    gun.damage_sfx = kind.damage_sfx;
    // Only ranged weapons get this flag; it is the opposite of `melle`.
    gun.rotion = !kind.melle;
    gun.ani = animator;
    // The Gun sits on the root, so an animator on another object gets a relay pointing back to it.
    // An animator on the root itself needs none.
    if (animator && &animator->gameObject() != &root) animator->gameObject().AddComponent<GunEventRelay>().gun = &gun;
}

// Makes the visual child first, then the component for the kind's flight with the collider it
// needs, and last the settings common to all projectiles.
void BuildBullet(GameObject& root, const BulletKind& kind, const BattleLook& look) {
    GameObject& visual = root.CreateChild("Visual");
    if (look.dressBullet) look.dressBullet(visual, kind);
    else Shape(visual, "circle", {0.18f, 0.18f}, engine::Color{1, 0.9f, 0.6f, 1});
    // Each Flight value has a case that sets this, so it is not null after the switch; a new value
    // needs a case of its own.
    Bulllet* shot = nullptr;
    switch (kind.flight) {
        case BulletKind::Flight::Arrow: {
            auto& box = root.AddComponent<engine::BoxCollider2D>();
            box.size = {0.3f, 0.3f};
            box.SetEnabled(false);  // a shape for the battle's hit test, not in the contact pass
            auto& arrow = root.AddComponent<ArrowBullet>();
            arrow.box = &box;
            arrow.flight.heigth = kind.heigth;
            arrow.flight.delayDamage = kind.delayDamage;
            // Switches on turning along the motion, done in Bulllet::Move; the other two cases
            // leave the flag alone.
            arrow.activeArrow = true;
            shot = &arrow;
            break;
        }
        case BulletKind::Flight::Direct: {
            auto& circle = root.AddComponent<engine::CircleCollider2D>();
            // The direct shot's circle stays enabled, unlike the arrow's box, which only lends its
            // shape to the battle's own test.
            circle.isTrigger = true;
            circle.radius = 0.1f;
            auto& direct = root.AddComponent<DirectBullet>();
            direct.collider = &circle;
            direct.damage_sfx = kind.damage_sfx;
            shot = &direct;
            break;
        }
        case BulletKind::Flight::Mortar: {
            auto& shell = root.AddComponent<MortarBullet>();
            shell.flight.heigth = kind.heigth;
            shell.flight.delayDamage = kind.delayDamage;
            shot = &shell;
            break;
        }
    }
    // For arcs this is a duration, for direct shots a velocity, so the table values of different
    // flights cannot be compared.
    shot->speed = kind.speed;
    shot->timeAlive = kind.timeAlive;
    shot->arrow = &visual;
    // The projectile stays inactive until launched; ArrowBullet::Born, for one, activates it after
    // placing it.
    root.SetActive(false);
}

}  // namespace

BattleTemplates BattleTemplates::Default() {
    using Flight = BulletKind::Flight;
    BattleTemplates t;
    // Values follow the field order of WeaponKind, so a field inserted there shifts these rows.
    // "Gun_Cannon" reads as ranged, area with radius 1.5, fireRate 2.4, one shot, projectile
    // "Shell". Melee rows leave the projectile name empty; the others must name a row of
    // `bullets`.
    t.weapons = {
        {"Gun_Sword", true, false, 0, 1.2f, 1, "", int(Sfx::Slashing_Attack)},
        {"Gun_Bow", false, false, 0, 1.6f, 1, "Arrow", int(Sfx::Bow_Release)},
        {"Gun_Cannon", false, true, 1.5f, 2.4f, 1, "Shell", int(Sfx::Cannon_Shoot)},
        {"Gun_Musket", false, false, 0, 1.8f, 1, "Shot", int(Sfx::Musket_Acttack)},
        {"Gun_Pistol", false, false, 0, 1.0f, 1, "Shot", int(Sfx::Gun_Attack)},
        {"Gun_Tank", false, true, 2.f, 2.8f, 1, "Shell", int(Sfx::Tank_Attack)},
        {"Gun_Laser", false, false, 0, 0.8f, 2, "Shot", int(Sfx::Laser_Attack)},
        {"Gun_Axe", true, false, 0, 1.4f, 1, "", int(Sfx::Slashing_Attack)},
        {"Gun_Hammer", true, false, 0, 1.7f, 1, "", int(Sfx::Bludgening_Attack)},
        {"Gun_Spear", true, false, 0, 1.1f, 1, "", int(Sfx::Pierce_Attack)},
        {"Gun_Crossbow", false, false, 0, 1.9f, 1, "Arrow", int(Sfx::Bow_Release)},
    };
    // The order is name, flight, speed, heigth, delayDamage, timeAlive, sound. The arrow thus
    // takes 0.7 seconds whatever the distance, while "Shot" moves at 14 units per second.
    t.bullets = {
        {"Arrow", Flight::Arrow, 0.7f, 1.2f, 0.f, 1.f, 0},
        {"Shot", Flight::Direct, 14.f, 0, 0, 1.f, int(Sfx::Pierce_Attack)},
        {"Shell", Flight::Mortar, 0.9f, 2.f, 0.f, 1.f, int(Sfx::Cannon_Impact)},
    };
    return t;
}

// Returns null for an unknown name. The pointer leads into `weapons`, so it holds only while that
// vector is unchanged and alive.
const WeaponKind* BattleTemplates::Weapon(const std::string& name) const {
    for (const WeaponKind& w : weapons)
        if (w.name == name) return &w;
    return nullptr;
}

void BattleTemplates::Register(engine::Scene& scene, const BattleLook& look) const {
    // The builders keep a pointer to this copy, not to the caller's `look`, which may be gone when
    // a prefab is built. Registering again in the same scene replaces the look for earlier
    // builders too.
    scene.Statics<BattleLook>() = look;
    const BattleLook* dressed = &scene.Statics<BattleLook>();
    scene.RegisterPrefab(EnemyTemplate, [dressed](engine::Scene& s, GameObject* parent) -> GameObject& {
        GameObject& root = MakeRoot(s, parent, EnemyTemplate);
        BuildCharacter(root, *dressed, false);
        return root;
    });
    scene.RegisterPrefab("Hero", [dressed](engine::Scene& s, GameObject* parent) -> GameObject& {
        GameObject& root = MakeRoot(s, parent, "Hero");
        BuildCharacter(root, *dressed, true);
        return root;
    });
    // Each builder holds its own copy of the kind, so the tables may be changed or destroyed after
    // registration.
    for (const WeaponKind& kind : weapons)
        scene.RegisterPrefab(kind.name, [kind, dressed](engine::Scene& s, GameObject* parent) -> GameObject& {
            GameObject& root = MakeRoot(s, parent, kind.name);
            BuildWeapon(root, kind, *dressed);
            return root;
        });
    for (const BulletKind& kind : bullets)
        scene.RegisterPrefab(kind.name, [kind, dressed](engine::Scene& s, GameObject* parent) -> GameObject& {
            GameObject& root = MakeRoot(s, parent, kind.name);
            BuildBullet(root, kind, *dressed);
            return root;
        });
}
