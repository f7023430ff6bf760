#include "game/GameScene.h"

#include "core/frame/UiKit.h"
#include "game/GameServices.h"
#include "online/Data.h"
#include "online/StartupScene.h"
#include "presentation/LanguageController.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

void BuildGame(engine::Scene& scene, GameServices& services) {
    engine::GameObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<LanguageController>(services.languages);

    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>();

    const UiKit& kit = *scene.Service<UiKit>();
    engine::GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
    auto& backdrop = kit.MakeFill(canvasObject, "Backdrop", kit.theme().Color("background"), {0, 0});
    UiKit::Fill(backdrop.gameObject());
    auto& title = kit.MakeLabel(canvasObject, "Title", "آهنگری", 96, kit.theme().Color("accent"), {900, 160},
                                engine::HAlign::Center, true, true);
    UiKit::Place(title.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 200}, {900, 160});
    auto& anvil = kit.MakeIcon(canvasObject, "Anvil", "forge", {320, 320});
    UiKit::Place(anvil.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -120}, {320, 320});
}

}  // namespace

void RegisterGameScenes(engine::Scene& scene, GameServices& services) {
    scene.RegisterSceneBuilder(StartupSceneName, BuildStartupScene);
    scene.RegisterSceneBuilder(Data::GameSceneName, [&services](engine::Scene& s) { BuildGame(s, services); });
}
