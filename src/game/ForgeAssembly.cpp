/*
 * Creates the upgrade timer, the auto mode and the forge as scene components, fills them from the
 * loaded forge content and links them to one another. The catalogue is given the secure store
 * first, and the finished forge is handed back so the scene builder can pass it on.
 */
#include "game/ForgeAssembly.h"

#include "battle/campaign/LevelManager.h"
#include "economy/timer/TimerFunc.h"
#include "forge/craft/AutoCraft.h"
#include "forge/craft/SystemCraft.h"
#include "frame/GameStartup.h"
#include "frame/kit/LockMark.h"
#include "frame/kit/UiKit.h"
#include "game/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

SystemCraft& BuildForge(engine::Scene& scene, GameServices& services, engine::GameObject& /*canvas*/) {
    engine::SecureStore* secure = services.secureStore.get();
    services.catalogue->AttachStore(secure);
    const ForgeContent& content = *services.forge;

    // Held until the function returns, so all the settings below are assigned while this scope is
    // still open.
    auto scope = scene.Construct();
    // The timer's object name is part of its saved keys.
    auto& timer = scene.CreateObject("ForgeUpgradeTimer").AddComponent<Korvel::Tool::Timer::TimerFunc>();
    engine::GameObject& object = scene.CreateObject("SystemCraft");
    AutoCraft& autoCraft = object.AddComponent<AutoCraft>();
    autoCraft.unlock = content.autoUnlock;
    autoCraft.lvlNeedsCountMake = content.lvlNeedsCountMake;
    autoCraft.chekUnlock = [](Vector2Int lock) { return LevelManager::ChekUnlock(lock); };
    if (engine::GameObject* button = scene.FindObject("Canvas/MainMenu/Main/ForgePage/Content/AutoCraft")) {
        auto& mark = button->AddComponent<LockMark>();
        mark.padlock = &services.kit->MakePadlock(*button);
        // The lambda takes its own copy of the unlock place and asks the campaign anew at each
        // call, so the mark follows progress made after the build.
        mark.locked = [unlock = autoCraft.unlock] { return !LevelManager::ChekUnlock(unlock); };
    }

    SystemCraft& forge = object.AddComponent<SystemCraft>();
    forge.catalogue = services.catalogue.get();
    forge.typePriceCraft = content.typePriceCraft;
    forge.typeSell = content.typeSell;
    forge.timePriceMultiply = content.timePriceMultiply;
    forge.startInventory = content.playerInventory;
    forge.timerFunc = &timer;
    forge.autoCraft = &autoCraft;

    // Ties the forge's Save to its own manager slot in the start-up table.
    scene.Statics<GameStartup>().Register<SystemCraft>(GameStartup::Manager::SystemCraft).save =
        GameStartup::Call(&SystemCraft::Save);
    return forge;
}
