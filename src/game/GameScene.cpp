/*
 * Registers the builders of both scenes and, for the game scene, assembles everything the player
 * sees and plays. BuildGame goes from the managers and the camera to the backdrop, the canvas, the
 * battle, the forge and the upgrades, and creates the GameManager near the end. The order matters,
 * because later steps look up objects of earlier ones by path, above all "Canvas". The parts share
 * the loaded content in GameServices and the scene's UiKit service.
 */
#include "game/GameScene.h"

#include <algorithm>

#include "battle/campaign/LevelManager.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/reward/CurrencyShowerController.h"
#include "economy/reward/GlobalRewardShower.h"
#include "economy/reward/RewardShower.h"
#include "frame/BackKey.h"
#include "frame/CameraController.h"
#include "frame/Enviroment.h"
#include "frame/GameManager.h"
#include "frame/GameStartup.h"
#include "frame/Guide.h"
#include "frame/HudController.h"
#include "frame/MainMenu.h"
#include "frame/MessageController.h"
#include "frame/SettingPage.h"
#include "frame/TutorialManager.h"
#include "frame/kit/UiKit.h"
#include "game/AdvertScene.h"
#include "game/BattleAssembly.h"
#include "game/BattleLookBuild.h"
#include "game/CompanionsAssembly.h"
#include "game/EconomyAssembly.h"
#include "game/ForgeAssembly.h"
#include "game/ForgeScreens.h"
#include "game/GameServices.h"
#include "game/ShopHammers.h"
#include "game/RestoreOffer.h"
#include "game/UpgradesAssembly.h"
#include "game/WorldBackdrop.h"
#include "online/Data.h"
#include "online/StartupScene.h"
#include "online/transfer/ProgressTransfer.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "presentation/LanguageController.h"
#include "presentation/SoundController.h"

namespace {

using Korvel::SpecialData::NameCurrency;

/// What runs once the whole scene is awake: the HUD's set-up (the battle does it once it
/// exists), the header's title and the music.
class SceneStart final : public engine::Component {
public:
    engine::Ref<HudController> hud;
    engine::Ref<MainMenu> menu;
    int stage = 0;  // the campaign's saved stage, from 0

    // Both the HUD and the menu are optional here: a reference that is not set skips its step and
    // the rest still runs.
    void Start() override {
        if (hud) hud->Init();
        // The battle titles the header when it starts; until then it names the stage.
        auto* language = LanguageController::Instance();
        // The saved stage is clamped into the name list: with 10 names, stage 12 reads index 9 and
        // a negative stage reads index 0. The check for an empty list must come first, since its
        // upper bound would be -1.
        const auto names = Korvel::SpecialData::Language::Entries(Korvel::SpecialData::Language::Category::StageName);
        if (menu && language && !names.empty())
            menu->SetHeaderMain(language->GetString(names[size_t(std::clamp(stage, 0, int(names.size()) - 1))].id));
        if (auto* sound = scene().FindObjectOfType<Korvel::Client::Sound::SoundController>())
            sound->Play(Korvel::SpecialData::Sound::Music::None);
    }
};

// Adds one shower per shown currency to the header's bar. The kind's number is also its index in
// the currency list, so the list must keep the order of the enum.
void BuildCurrencyBar(engine::GameObject& bar, const UiKit& kit,
                      const Korvel::system::Currency::CurrencyData& currencies) {
    auto& row = bar.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = kit.theme().Size("spacing");
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    // Read from the right: coins, gems, hammers (each while it is shown).
    row.reverseArrangement = true;
    // The size check comes before the index, so a list too short to hold a kind leaves that kind
    // out instead of being read past its end. With the reversed row, the first kind built stands
    // at the right.
    for (NameCurrency kind : {NameCurrency::Coin, NameCurrency::Gem, NameCurrency::Potk})
        if (currencies.currencies.size() > size_t(kind) && currencies.currencies[size_t(kind)].shown)
            Korvel::system::Currency::CurrencyShowerController::Build(bar, kit, kind);
}

// Builds the interface under one canvas, where the order of the calls is also the layering: what
// is built later is drawn over what came before. Moving a call can therefore put a dialog under a
// page or a bubble over the message box.
void BuildCanvas(engine::Scene& scene, GameServices& services, const UiKit& kit, engine::GameObject& managers) {
    engine::GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();

    MainMenu& menu = MainMenu::Build(canvasObject, kit);
    menu.chekUnlock = [](Vector2Int lock) { return LevelManager::ChekUnlock(lock); };
    // The bar is part of what MainMenu::Build has just made, so the menu must come first; without
    // a bar at this path no currencies are shown.
    if (engine::GameObject* bar = canvasObject.Find("MainMenu/Header/Currencies"))
        BuildCurrencyBar(*bar, kit, services.currencies);
    BuildForgeScreens(canvasObject, kit, menu);
    BuildEconomy(scene, services, canvasObject, menu);

    HudController& hud = HudController::Build(canvasObject, kit);
    hud.formatCash = [](const engine::BigDouble& amount) { return FormatCash(amount); };
    BuildUpgradeScreens(canvasObject, kit, services, menu);
    // The bubbles stay under the settings dialog and the message box.
    Guide::Build(canvasObject, kit);
    ProgressTransfer::Attach(SettingPage::Build(canvasObject, kit));
    // They credit what is in flight in the save pipeline's settle phase.
    Korvel::system::Currency::RewardShower::Build(canvasObject, kit);
    ::RewardShower::Build(canvasObject, kit);
    MessageController::Build(canvasObject, kit);
    // SceneStart is added once the HUD and the menu exist, and gets its references right after its
    // creation, before its Start uses them. The saved stage is read here, so the header can name
    // it before a battle runs.
    SceneStart& start = managers.AddComponent<SceneStart>();
    start.hud = &hud;
    start.menu = &menu;
    start.stage = LevelManager::SavedStage(scene);
}

// Needs the UiKit service to be set on the scene already: GameServices::Provide does that before
// the start-up scene is loaded, and the pointer is used here without a check.
void BuildGame(engine::Scene& scene, GameServices& services) {
    const UiKit& kit = *scene.Service<UiKit>();
    GameStartup& startup = scene.Statics<GameStartup>();
    startup.config = services.config;

    engine::GameObject& managers = scene.CreateObject("Managers");
    managers.AddComponent<LanguageController>(services.languages);
    managers.AddComponent<Korvel::Client::Sound::SoundController>(services.sounds);
    managers.AddComponent<Korvel::system::Currency::CurrencyManager>().data = services.currencies;
    managers.AddComponent<TutorialManager>().tutorials = {{"Click"}, {"End"}};

    engine::GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>();
    CameraController::Build(cameraObject, kit);

    engine::GameObject& battlefield = BuildWorldBackdrop(scene, kit);
    managers.AddComponent<Enviroment>().baseObj = &battlefield;

    // From here on the scene has its "Canvas"; the calls below dereference the lookup directly, so
    // none of them can move above this line.
    BuildCanvas(scene, services, kit, managers);
    BuildBattleLook(scene, services, battlefield, cameraObject, *scene.FindObject("Canvas"));
    // The reference is kept for the shop's hammer offer below, which works on this same forge.
    SystemCraft& forge = BuildForge(scene, services, *scene.FindObject("Canvas"));
    if (engine::GameObject* shop = scene.FindObject("Canvas/MainMenu/Main/ShopPage/Root/Content"))
        BuildHammerOffer(*shop, kit, *services.forge, forge);
    BuildBattle(scene, services, battlefield);
    BuildCompanions(scene, services, *scene.FindObject("Canvas"));
    BuildUpgrades(scene, services);

    // Last: at creation it finds the managers above and starts the page state machine.
    engine::GameObject& frame = scene.CreateObject("GameManager");
    frame.AddComponent<GameManager>();
    frame.AddComponent<BackKey>();
    BuildAdverts(scene, services);
    // Set only when the start found damaged stores, a readable backup exists and the game has a
    // window; otherwise there is nothing to ask the player.
    if (services.restoreOffer) managers.AddComponent<RestoreOffer>().services = &services;
}

}  // namespace

// The game scene's builder keeps a reference to `services` and runs later, when that scene is
// loaded, so the services must outlive the scene's use of its builders.
void RegisterGameScenes(engine::Scene& scene, GameServices& services) {
    scene.RegisterSceneBuilder(StartupSceneName, BuildStartupScene);
    scene.RegisterSceneBuilder(Data::GameSceneName, [&services](engine::Scene& s) { BuildGame(s, services); });
}
