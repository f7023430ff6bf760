#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class SpriteRenderer;
}  // namespace engine
class UiKit;

/// The look of a weapon, built under the weapon template's object by the battle.
///
/// Animator contract (clips in assets/anim/Weapons.json): controller "Weapon_<kind>" with
/// states "Idle" (default) and "Damage" (the attack: a swing or thrust for melee, a recoil
/// for ranged). "Damage" fires the event "SubmitDamage" at its hit moment on the object
/// holding the animator (the weapon's own object), where the battle's Gun receives it.
/// Kinds: sword, axe, hammer, spear (melee), bow, crossbow, musket, cannon, pistol, tank,
/// laser (ranged).
struct WeaponLook {
    engine::Ref<engine::GameObject> root;        ///< "Root": turned towards the target
    engine::Ref<engine::GameObject> posShoot;    ///< muzzle point (under Root)
    engine::Ref<engine::SpriteRenderer> gun_sr;  ///< the weapon's picture
    engine::Ref<engine::Animator> ani;           ///< on the weapon's object
    bool melle = true;

    /// Builds the parts and the animator on `weapon` for `kind` ("sword", "bow", ...);
    /// an unknown kind logs and falls back to the sword.
    static WeaponLook Build(engine::GameObject& weapon, const UiKit& kit, const std::string& kind);
    /// The kind of a weapon template name: "Gun_Sword" -> "sword".
    static std::string KindOf(const std::string& weaponName);
    /// Whether a kind is a melee one (unknown kinds count as melee).
    static bool IsMelee(const std::string& kind);
};
