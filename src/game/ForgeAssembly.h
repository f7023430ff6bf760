#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
struct GameServices;
class SystemCraft;

/// Builds the forge into the game scene: the forge and its auto mode on the object
/// "SystemCraft", the upgrade wait on "ForgeUpgradeTimer", their authored settings, and
/// the forge's part of the start-up (its save in the guarded save). Call it after the
/// canvas exists and before the GameManager is created.
SystemCraft& BuildForge(engine::Scene& scene, GameServices& services, engine::GameObject& canvas);
