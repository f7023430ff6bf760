#include "game/GameScene.h"

#include <algorithm>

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
#include "online/transfer/ProgressTransfer.h"
#include "frame/TutorialManager.h"
#include "frame/kit/UiKit.h"
#include "economy/currency/BigDoubleExtensions.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/reward/CurrencyShowerController.h"
#include "economy/reward/GlobalRewardShower.h"
#include "economy/reward/RewardShower.h"
#include "game/AdvertScene.h"
#include "game/BattleLookBuild.h"
#include "battle/campaign/LevelManager.h"
#include "game/BattleAssembly.h"
#include "game/EconomyAssembly.h"
#include "game/ForgeAssembly.h"
#include "game/ForgeScreens.h"
#include "game/GameServices.h"
#include "game/ShopHammers.h"
#include "game/RestoreOffer.h"
#include "game/PageFrame.h"
#include "game/WorldBackdrop.h"
#include "online/Data.h"
#include "online/StartupScene.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "presentation/LanguageController.h"
#include "presentation/SoundController.h"

namespace {

using Korvel::SpecialData::NameCurrency;
using Language = Korvel::SpecialData::Language::Default;

/// The stage and level that open the upgrade page and the shop.
constexpr Vector2Int kUnlockUpgrade{1, 3};
constexpr Vector2Int kUnlockShop{2, 1};

/// What runs once the whole scene is awake: the HUD's set-up (the battle does it once it
/// exists), the header's title and the music.
class SceneStart final : public engine::Component {
public:
    engine::Ref<HudController> hud;
    engine::Ref<MainMenu> menu;
    int stage = 0;  // the campaign's saved stage, from 0

    void Start() override {
        if (hud) hud->Init();
        // The battle titles the header when it starts; until then it names the stage.
        auto* language = LanguageController::Instance();
        const auto names = Korvel::SpecialData::Language::Entries(Korvel::SpecialData::Language::Category::StageName);
        if (menu && language && !names.empty())
            menu->SetHeaderMain(language->GetString(names[size_t(std::clamp(stage, 0, int(names.size()) - 1))].id));
        if (auto* sound = scene().FindObjectOfType<Korvel::Client::Sound::SoundController>())
            sound->Play(Korvel::SpecialData::Sound::Music::None);
    }
};

void BuildCurrencyBar(engine::GameObject& bar, const UiKit& kit,
                      const Korvel::system::Currency::CurrencyData& currencies) {
    auto& row = bar.AddComponent<engine::HorizontalLayoutGroup>();
    row.spacing = kit.theme().Size("spacing");
    row.childAlignment = engine::TextAnchor::MiddleCenter;
    // Read from the right in kind order: coins, gems, hammers, then whatever is switched on.
    row.reverseArrangement = true;
    for (size_t kind = 0; kind < currencies.currencies.size(); ++kind)
        if (currencies.currencies[kind].shown)
            Korvel::system::Currency::CurrencyShowerController::Build(bar, kit, static_cast<NameCurrency>(kind));
}

void BuildCanvas(engine::Scene& scene, GameServices& services, const UiKit& kit, engine::GameObject& managers) {
    engine::GameObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<engine::Canvas>();

    MainMenu& menu = MainMenu::Build(canvasObject, kit);
    menu._unlockShowMap = kUnlockUpgrade;
    menu._unlockShop = kUnlockShop;
    menu.chekUnlock = [](Vector2Int lock) { return LevelManager::ChekUnlock(lock); };
    if (engine::GameObject* bar = canvasObject.Find("MainMenu/Header/Currencies")) BuildCurrencyBar(*bar, kit, services.currencies);
    if (engine::GameObject* main = canvasObject.Find("MainMenu/Main")) {
        // The icons of their footer buttons; the menu hides its header on the card and
        // upgrade pages only.
        PageFrame::Build(*main, kit, "CardPage", GameState::Card, Language::Cards, "card", true);
        PageFrame::Build(*main, kit, "UpgradePage", GameState::Upgrade, Language::Upgrades, "map", true);
        PageFrame::Build(*main, kit, "ShopPage", GameState::Shop, Language::Shop, "shop", false);
    }
    BuildForgeScreens(canvasObject, kit, menu);
    BuildEconomy(scene, services, canvasObject, menu);

    HudController& hud = HudController::Build(canvasObject, kit);
    hud.formatCash = [](const engine::BigDouble& amount) { return FormatCash(amount); };
    // The bubbles stay under the settings dialog and the message box.
    Guide::Build(canvasObject, kit);
    ProgressTransfer::Attach(SettingPage::Build(canvasObject, kit));
    // They credit what is in flight in the save pipeline's settle phase.
    Korvel::system::Currency::RewardShower::Build(canvasObject, kit);
    ::RewardShower::Build(canvasObject, kit);
    MessageController::Build(canvasObject, kit);
    SceneStart& start = managers.AddComponent<SceneStart>();
    start.hud = &hud;
    start.menu = &menu;
    start.stage = LevelManager::SavedStage(scene);
}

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

    BuildCanvas(scene, services, kit, managers);
    BuildBattleLook(scene, services, battlefield, cameraObject, *scene.FindObject("Canvas"));
    SystemCraft& forge = BuildForge(scene, services, *scene.FindObject("Canvas"));
    if (engine::GameObject* shop = scene.FindObject("Canvas/MainMenu/Main/ShopPage/Root/Content"))
        BuildHammerOffer(*shop, kit, *services.forge, forge);
    BuildBattle(scene, services, battlefield);

    // Last: at creation it finds the managers above and starts the page state machine.
    engine::GameObject& frame = scene.CreateObject("GameManager");
    frame.AddComponent<GameManager>();
    frame.AddComponent<BackKey>();
    BuildAdverts(scene, services);
    if (services.restoreOffer) managers.AddComponent<RestoreOffer>().services = &services;
}

}  // namespace

void RegisterGameScenes(engine::Scene& scene, GameServices& services) {
    scene.RegisterSceneBuilder(StartupSceneName, BuildStartupScene);
    scene.RegisterSceneBuilder(Data::GameSceneName, [&services](engine::Scene& s) { BuildGame(s, services); });
}
