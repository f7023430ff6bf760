/*
 * Builds a weapon's picture, muzzle point and animator from a fixed table with one row per kind.
 * KindOf turns a template name into the lowercase key that IsMelee and Build look up in that
 * table. Build hangs the art and the muzzle under one "Root" object, so turning the root moves
 * both, while the animator goes on the weapon's own object.
 */
#include "battle/look/WeaponLook.h"

#include <array>
#include <cctype>

#include "battle/look/LookSprites.h"
#include "frame/kit/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace {

struct Kind {
    const char* name;
    const char* sprite;  // atlas picture
    bool melle;
    float size;       // drawn width in world units
    // Applied as the picture's local rotation, so it corrects the art only and leaves the root
    // free for aiming.
    float angle;      // degrees the picture is turned so its blade or muzzle points up (melee ones lean forward)
    // Subtracted from the picture's position in Build, so a larger y moves the picture down.
    engine::Vec2 grip;  // where the hand holds it, in the art's frame
    engine::Color tint;
};

// Emoji pictures keep their own colours; game-icons silhouettes are tinted.
const std::array<Kind, 11> kKinds{{
    {"sword", "dagger", true, 0.62f, -155, {0, 0.18f}, engine::Color::White()},
    {"axe", "axe", true, 0.62f, -65, {0, 0.16f}, engine::Color::White()},
    {"hammer", "hammer", true, 0.6f, -65, {0, 0.16f}, engine::Color::White()},
    {"spear", "trident-emblem", true, 0.72f, -20, {0, 0.2f}, engine::Color::White()},
    {"bow", "bow-and-arrow", false, 0.62f, 45, {0, 0}, engine::Color::White()},
    {"crossbow", "weapon_crossbow", false, 0.58f, 45, {0, 0}, engine::Color{0.62f, 0.42f, 0.25f, 1}},
    {"musket", "weapon_musket", false, 0.66f, 45, {0, 0}, engine::Color{0.55f, 0.38f, 0.24f, 1}},
    {"cannon", "weapon_cannon", false, 0.62f, 90, {0, 0}, engine::Color{0.3f, 0.3f, 0.34f, 1}},
    {"pistol", "water-pistol", false, 0.46f, -90, {0, 0}, engine::Color::White()},
    {"tank", "weapon_tank", false, 0.8f, 90, {0, 0}, engine::Color{0.36f, 0.42f, 0.3f, 1}},
    {"laser", "magic-wand", false, 0.55f, 45, {0, 0}, engine::Color::White()},
}};

// The match is exact and case-sensitive. The result points into the constant table, so it stays
// valid and must not be freed; null means an unknown kind.
const Kind* Find(const std::string& kind) {
    for (const Kind& k : kKinds)
        if (kind == k.name) return &k;
    return nullptr;
}

}  // namespace

std::string WeaponLook::KindOf(const std::string& weaponName) {
    // "Gun_Sword" -> "sword".
    std::string kind = weaponName.rfind("Gun_", 0) == 0 ? weaponName.substr(4) : weaponName;
    // The cast matters because tolower is undefined for negative char values.
    for (char& c : kind) c = char(std::tolower(static_cast<unsigned char>(c)));
    return kind;
}

bool WeaponLook::IsMelee(const std::string& kind) {
    const Kind* k = Find(kind);
    // Agrees with Build, which draws an unknown kind as the sword, a melee row.
    return !k || k->melle;
}

WeaponLook WeaponLook::Build(engine::GameObject& weapon, const UiKit& kit, const std::string& kind) {
    const Kind* k = Find(kind);
    if (!k) {
        engine::Log::Warning("WeaponLook: unknown weapon kind \"" + kind + "\", drawn as a sword");
        // Relies on the sword staying the first row of the table.
        k = &kKinds[0];
    }
    WeaponLook look;
    look.melle = k->melle;
    // The battle's weapon template may already hold its turning root and muzzle.
    engine::GameObject* existing = weapon.Find("Root");
    // Reusing the root keeps a muzzle already placed under it, which the search for "PosShoot"
    // below then finds.
    engine::GameObject& root = existing ? *existing : weapon.CreateChild("Root");
    look.root = &root;
    engine::GameObject& art = root.CreateChild("Art");
    engine::SpriteRenderer& sprite = LookSprite(art, kit, "Picture", k->sprite, {0, 0}, k->size, k->tint, 7);
    sprite.transform().localRotation = k->angle;
    // Replaces the centre position LookSprite set, so this must come after it. For the sword, y is
    // 0.62 * 0.35 - 0.18 = 0.037; for the bow, with no grip offset, it is 0.217.
    sprite.transform().localPosition = {-k->grip.x, k->size * 0.35f - k->grip.y, 0};
    look.gun_sr = &sprite;
    engine::GameObject* existingMuzzle = root.Find("PosShoot");
    engine::GameObject& muzzle = existingMuzzle ? *existingMuzzle : root.CreateChild("PosShoot");
    // The muzzle scales with the drawn size, 0.496 above the root for the sword, and an existing
    // one is moved there too.
    muzzle.transform().localPosition = {0, k->size * 0.8f, 0};
    look.posShoot = &muzzle;
    // Uses the row's name, not the requested kind, so a fallback sword also gets the sword's
    // controller.
    LookAnimator(weapon, std::string("Weapon_") + k->name);
    look.ani = weapon.GetComponent<engine::Animator>();
    return look;
}
