#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Scene;
class SortingGroup;
class SpriteRenderer;
}  // namespace engine
class ProgressBarController;
class UiKit;

/// The cartoon look of a fighter, built under a character's object by the battle's
/// character template: a ground shadow, a tinted capsule body with a squash-and-stretch
/// walk, a head slot and a weapon slot, and a health bar above it.
///
/// Animator contract (clips in assets/anim/Fighter.json):
///  - body controller "Fighter": states "Move" (walk, looped, the default), "Idle"
///    (breathing, used by FighterMotion while standing) and "Dead" (falls over and fades,
///    2 s). The battle plays "Dead" at death and Rebind()s the animator at birth.
///  - head controller "Head": "Idle" (a bob, default) and "Dead".
/// Heads are templates "Head_<picture>" (HeadPrefab); the battle places them under
/// `headPos` and takes the first animator inside as its head animator.
struct FighterLook {
    engine::Ref<engine::SortingGroup> sorting;    ///< on the character's object
    engine::Ref<engine::GameObject> body;          ///< "Body": the subtree holding every body renderer
    engine::Ref<engine::SpriteRenderer> body_sr;   ///< the capsule (tint and picture)
    engine::Ref<engine::Animator> ani;             ///< body animator ("Fighter")
    engine::Ref<engine::GameObject> headPos;       ///< where heads go
    engine::Ref<engine::GameObject> gunPos;        ///< where weapons go
    ProgressBarController* progesbar = nullptr;    ///< the health bar

    /// Builds the parts under `character`. `enemy` picks the bar colour (red for
    /// enemies, green for the hero).
    static FighterLook Build(engine::GameObject& character, const UiKit& kit, bool enemy);

    /// Registers every head template ("Head_ogre", ...) with the scene; call once.
    static void RegisterHeads(engine::Scene& scene, const UiKit& kit);
    /// The template name of a head picture: "Head_" + picture.
    static std::string HeadPrefab(const std::string& picture);
    /// Head pictures available as templates (fluent-emoji names).
    static const char* const HeadPictures[];
    static const int HeadPictureCount;
};
