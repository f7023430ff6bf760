#pragma once
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Scene;
class SpriteRenderer;
}  // namespace engine
class ProgressBarController;
class UiKit;

/// The cartoon look of a fighter, built into the "Body" child of a character template: a
/// tinted capsule body with feet and a head and weapon slot, a ground shadow and a health
/// bar beside it (on the character, so neither squashes nor falls with the body).
///
/// Animator contract (clips in assets/anim/Fighter.json):
///  - body controller "Fighter" on "Body": states "Idle" (breathing, the default),
///    "Move" (squash-and-stretch walk) while the bool "Walk" is set, "Attack" (a lunge, on
///    the trigger "Attack") and "Dead" (falls over and fades, 2 s), played at death.
///  - head controller "Head" on every head template: "Idle" (a bob) and "Dead".
/// Heads are templates "Head_<picture>" (HeadPrefab).
struct FighterLook {
    engine::Ref<engine::SpriteRenderer> body_sr;   ///< the capsule (tint and picture)
    engine::Ref<engine::Animator> ani;             ///< body animator ("Fighter")
    engine::Ref<engine::GameObject> headPos;       ///< where heads go
    engine::Ref<engine::GameObject> gunPos;        ///< where weapons go
    ProgressBarController* progesbar = nullptr;    ///< the health bar

    /// Builds the parts into `body` (the character's "Body" child); `enemy` picks the bar
    /// colour (red for enemies, green for the hero). The hero also gets its bare head.
    static FighterLook Build(engine::GameObject& body, const UiKit& kit, bool enemy);

    /// Registers every head template ("Head_ogre", ...) with the scene; call once.
    static void RegisterHeads(engine::Scene& scene, const UiKit& kit);
    /// The template name of a head picture: "Head_" + picture.
    static std::string HeadPrefab(const std::string& picture);
    /// Head pictures available as templates (fluent-emoji names).
    static const char* const HeadPictures[];
    static const int HeadPictureCount;
    /// The head a hero wears without a helmet.
    static constexpr const char* HeroHead = "ninja";
};
