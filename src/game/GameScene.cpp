#include "game/GameScene.h"

#include "core/frame/UiKit.h"
#include "game/GameServices.h"
#include "game/WorldBackdrop.h"
#include "online/Data.h"
#include "online/StartupScene.h"
#include "presentation/LanguageController.h"
#include "presentation/SoundController.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

/// Starts the music once the scene's sound controller has woken.
class GameMusic final : public engine::Component {
public:
    void Start() override {
        if (auto* sound = scene().FindObjectOfType<Korvel::Client::Sound::SoundController>())
            sound->Play(Korvel::SpecialData::Sound::Music::None);
    }
};

void BuildGame(engine::Scene& scene, GameServices& services) {
    engine::GameObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<LanguageController>(services.languages);
    managers.AddComponent<Korvel::Client::Sound::SoundController>(services.sounds);
    managers.AddComponent<GameMusic>();

    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>();

    const UiKit& kit = *scene.Service<UiKit>();
    BuildWorldBackdrop(scene, kit);
    engine::GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();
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
