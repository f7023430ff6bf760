#include "game/BattleLookBuild.h"

#include <algorithm>

#include "battle/effects/CameraShake.h"
#include "battle/effects/EffectManager.h"
#include "battle/look/BattleBackdrop.h"
#include "battle/look/FighterLook.h"
#include "frame/GameStartup.h"
#include "game/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

void BuildBattleLook(engine::Scene& scene, GameServices& services, engine::GameObject& battlefield,
                     engine::GameObject& camera) {
    const UiKit& kit = *services.kit;
    BattleBackdrop::Register(scene, kit, services.backdrops);
    FighterLook::RegisterHeads(scene, kit);

    GameStartup& startup = scene.Statics<GameStartup>();
    EffectManager::Build(battlefield, kit);
    startup.Register<EffectManager>(GameStartup::Manager::EffectManager).init = GameStartup::Call(&EffectManager::Init);
    camera.AddComponent<CameraShake>();
    startup.Register<CameraShake>(GameStartup::Manager::CameraShake);
    // Each level's backdrop is placed by the battle when the level starts.
}
