#pragma once
#include <string>
#include <string_view>

#include "core/AmountSuffixes.h"
#include "frame/Config.h"
#include "frame/GameStartup.h"
#include "frame/SavePipeline.h"
#include "frame/StateBase.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

class Enviroment;
class MainMenu;
class TutorialManager;

/// The frame of the game scene: at creation it finds the managers and initialises them in
/// a fixed order (see GameStartup), then runs the page state machine and decides when
/// progress is written (pause, focus loss, quit; pause and focus loss never in the first
/// 3 s of game time, a quit once the scene has started).
/// Its static fields are the current scene's, so every scene starts fresh.
class GameManager : public StateBase {
public:
    using Manager = GameStartup::Manager;

    /// The short-form suffixes of amounts, under the frame's name.
    static constexpr const auto& format = AmountSuffixes;
    /// No save before this much game time (see SavePipeline).
    static constexpr double SaveGuardSeconds = SavePipeline::SaveGuardSeconds;

    struct Statics {
        bool playing = false;
        State state = State::MainMenu;
        engine::Event<State> action;
        Config config;
    };

    /// Authored: whether the log output stays on.
    bool ShowLog = true;
    /// A page other than the main menu has been entered since the last main-menu save.
    bool save = false;

    /// Sets the page and tells every listener, in the order they registered, even when the
    /// page is the current one. A listener that sets the page again re-enters: the inner
    /// change reaches everyone before the outer delivery goes on.
    static void SetState(State state);
    /// For scene wiring; a number that names no page is logged and ignored.
    static void SetState(int state);
    static State state();
    static void AddAction(const engine::Callback<State>& listener);
    static void RemoveAction(const engine::Callback<State>& listener);

    /// The current scene's save pipeline: settle what is in flight, write (after the first
    /// 3 s of game time: the managers' save steps, then the save blob), flush the stores.
    static void SaveData();
    /// The same, for scene wiring; the text is ignored.
    void SaveData(const std::string& ignored);

    /// Logs "Vibrate_" and the level, then pulses: 0 light, 1 medium, 2 heavy; other
    /// levels pulse nothing.
    static void Vibrate(int level);

    /// Battle characters act only while set.
    static bool playing();
    static void SetPlaying(bool value);

    static MainMenu* mainMenu();
    static Enviroment* enviroment();
    static TutorialManager* tutorial();
    static const Config& config();
    /// The manager found for `slot`, as T; null when absent.
    template <class T>
    static T* manager(Manager slot) {
        GameStartup* startup = Startup();
        return startup ? dynamic_cast<T*>(startup->Found(slot)) : nullptr;
    }

    void Awake() override;
    void Start() override;
    void UpdateAction(State state) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    /// The current scene's statics; null (logged) without a current scene.
    static Statics* statics();
    static GameStartup* Startup();
    static void HideBanner();

    bool started_ = false;  // Start has run: a quit may write inside the save guard
};
