/*
 * Keeps the current page, the playing flag, the shared config and the page listeners in the
 * current scene's statics, and drives start-up and saving around them. Awake finds the managers
 * and runs their init steps, then Start announces the main menu. From then on SetState stores each
 * page and passes it to the listeners, while UpdateAction turns page changes into blob saves,
 * banner hiding and the backdrop. The static calls look up the current scene each time, so without
 * one they do nothing or return a default.
 */
#include "frame/GameManager.h"

#include "frame/Enviroment.h"
#include "frame/MainMenu.h"
#include "frame/TutorialManager.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/device/IDevicePlatform.h"
#include "platform/render/IRenderer.h"

namespace {

using Manager = GameStartup::Manager;

// Start-up initialisation order; the main menu's Init already sets the page once.
constexpr std::array kInitOrder{Manager::TutorialManager, Manager::MainMenu,     Manager::CardController,
                                Manager::EffectManager,   Manager::DailyMission, Manager::GamePlayController};

void LogAnalyticsInitialized(bool ok) {
    engine::Log::Info("--------GAAAAAAAA");
    engine::Log::Info(std::string("Analytics") + "________" + (ok ? "True" : "False"));
}

// The client outlives every scene (and a scene is freed without its components' hooks),
// so the subscription holds nothing of the manager; its fixed key keeps it single.
engine::Callback<bool> AnalyticsLogger() {
    return {engine::CallbackKey{nullptr, reinterpret_cast<uintptr_t>(&LogAnalyticsInitialized)},
            &LogAnalyticsInitialized};
}

}  // namespace

GameStartup* GameManager::Startup() {
    engine::Scene* scene = engine::Scene::Current();
    return scene ? &scene->Statics<GameStartup>() : nullptr;
}

GameManager::Statics* GameManager::statics() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
        engine::Log::Error("GameManager: no current scene");
        return nullptr;
    }
    return &scene->Statics<Statics>();
}

// The page is stored before delivery, so a listener that calls state() sees the new one. If the
// first of three listeners answers page A by setting B, all three get B first, then the second and
// third still get A although state() already returns B.
void GameManager::SetState(State state) {
    Statics* s = statics();
    if (!s) return;
    s->state = state;
    if (!s->action.Empty()) s->action.Invoke(state);
}

void GameManager::SetState(int state) {
    // The check comes before the cast, so only 0 to GameStateCount - 1 ever becomes a State.
    if (state < 0 || state >= GameStateCount) {
        engine::Log::Error("GameManager: no page " + std::to_string(state));
        return;
    }
    SetState(static_cast<State>(state));
}

GameManager::State GameManager::state() {
    Statics* s = statics();
    return s ? s->state : State::MainMenu;
}

void GameManager::AddAction(const engine::Callback<State>& listener) {
    if (Statics* s = statics()) s->action.Add(listener);
}

void GameManager::RemoveAction(const engine::Callback<State>& listener) {
    if (Statics* s = statics()) s->action.Remove(listener);
}

bool GameManager::playing() {
    Statics* s = statics();
    return s && s->playing;
}

void GameManager::SetPlaying(bool value) {
    if (Statics* s = statics()) s->playing = value;
}

MainMenu* GameManager::mainMenu() { return manager<MainMenu>(Manager::MainMenu); }
Enviroment* GameManager::enviroment() { return manager<Enviroment>(Manager::Enviroment); }
TutorialManager* GameManager::tutorial() { return manager<TutorialManager>(Manager::TutorialManager); }

// With a scene, the reference points into its statics, so it must not be kept beyond that scene.
// Otherwise it is a default Config that lives as long as the program.
const Config& GameManager::config() {
    static const Config defaults;
    Statics* s = statics();
    return s ? s->config : defaults;
}

void GameManager::HideBanner() {
    // An empty std::function throws when called, so the hook is tested as well as the startup.
    if (GameStartup* startup = Startup(); startup && startup->hideBanner) startup->hideBanner();
}

void GameManager::SaveData() {
    if (engine::Scene* scene = engine::Scene::Current()) SavePipeline::Of(*scene).Save(*scene);
}

void GameManager::SaveData(const std::string& /*ignored*/) { SaveData(); }

void GameManager::Vibrate(int level) {
    engine::Log::Info("Vibrate_" + std::to_string(level));
    // The level has already been logged here, so 3 leaves a log line but gives no pulse.
    if (level < 0 || level > 2) return;
    engine::Scene* scene = engine::Scene::Current();
    if (auto* haptics = scene ? scene->Service<engine::IHaptics>() : nullptr) haptics->Pulse(level);
}

void GameManager::Awake() {
    // The frame rate and the screen that never sleeps are the host's: it paces frames at
    // the display's rate and keeps the screen awake.
    GameStartup& startup = scene().Statics<GameStartup>();
    // Find has to precede the init steps, because Run works on the managers it found. The config
    // is copied in between, so an init step that reads config() gets the loaded values rather than
    // the defaults.
    startup.Find(scene());
    scene().Statics<Statics>().config = startup.config;
    for (Manager slot : kInitOrder) startup.Run(slot, &GameStartup::Hooks::init);
    gameObject().SetParent(nullptr, true);
    if (auto* analytics = scene().Service<engine::IAnalytics>()) {
        // The analytics client may still hold the callback from an earlier scene. Removing the
        // equal key first leaves one subscription, and adding it before Initialize means the
        // result can't arrive unheard.
        analytics->initialized.Remove(AnalyticsLogger());
        analytics->initialized.Add(AnalyticsLogger());
        analytics->Initialize();
    }
    engine::Log::SetOutputEnabled(ShowLog);
}

void GameManager::Start() {
    SetState(State::MainMenu);
    // Created last, so every object of the scene has started (and read its values) by now.
    started_ = true;
}

void GameManager::UpdateAction(State state) {
    // An overlay page leaves the save flag, the banner and the backdrop as they are.
    if (PageOf(state).overlay) return;
    if (state != State::MainMenu) {
        save = true;
        HideBanner();
        return;
    }
    // Main menu, another page, main menu again writes the blob once; the main menu set at start-up
    // writes nothing, since the flag is still false.
    if (save) {
        save = false;
        SavePipeline::Of(scene()).SaveBlob(scene());
    }
    if (auto* renderer = scene().Service<engine::IRenderer>()) {
        const engine::PixelSize size = renderer->OutputSize();
        engine::Log::Info(std::to_string(size.width) + "+" + std::to_string(size.height));
    }
    if (Enviroment* env = enviroment()) env->Show();
    HideBanner();
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused) SaveData();
}

void GameManager::OnApplicationFocus(bool focused) {
    if (focused) {
        if (GameStartup* startup = Startup()) startup->Run(Manager::EnergySystem, &GameStartup::Hooks::load);
    } else {
        SaveData();
    }
}

void GameManager::OnApplicationQuit() {
    // A quit saves even in the first seconds, once nothing can write values not yet read.
    SavePipeline::Of(scene()).Save(scene(), started_);
}
