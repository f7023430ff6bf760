#include "game/BattleLookBuild.h"

#include <algorithm>

#include "battle/effects/CameraShake.h"
#include "battle/effects/EffectManager.h"
#include "battle/look/BattleBackdrop.h"
#include "battle/look/FighterLook.h"
#include "frame/GameStartup.h"
#include "game/CampaignLock.h"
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

    // The looks are listed in campaign order; the battle replaces this one with each
    // level's own when it starts.
    if (!services.backdrops.empty()) {
        const int stage = std::clamp(CampaignStage(*services.secureStore), 0, int(services.backdrops.size()) - 1);
        scene.Instantiate(services.backdrops[size_t(stage)].name, &battlefield);
    }
}
