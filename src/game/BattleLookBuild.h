#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
struct BattleLook;
struct GameServices;
class UiKit;

/// The battle's look in the scene: the stage backdrops, heads and effect templates, the
/// effect pools and the camera shake (both registered with the start-up), the stain pool,
/// the level banner, and the hooks through which the battle shows them
/// (`scene.Statics<BattleEffects>()`). Call after the camera, the battlefield and the
/// canvas exist and before the GameManager; the battle's templates are dressed with
/// MakeBattleLook.
void BuildBattleLook(engine::Scene& scene, GameServices& services, engine::GameObject& battlefield,
                     engine::GameObject& camera, engine::GameObject& canvas);

/// How the battle's templates are dressed: capsule bodies with heads, weapons and
/// projectiles (BattleTemplates::Register takes it).
BattleLook MakeBattleLook(const UiKit& kit);
