#pragma once
#include <array>
#include <functional>

#include "frame/Config.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

/// How GameManager's start-up reaches the scene's managers, most of which live in layers
/// above the game frame. The scene assembly fills the scene's instance
/// (`scene.Statics<GameStartup>()`) before it builds the objects; a manager left unset
/// (its layer does not exist yet) is absent and every call into it is skipped, the other
/// calls keeping their order. The frame's own managers are set already.
struct GameStartup {
    /// The managers, in the order the start-up finds them.
    enum class Manager : int {
        MainMenu,
        LevelManager,
        Enviroment,
        CardController,
        DailyMission,
        CameraShake,
        EffectManager,
        TutorialManager,
        Rate,
        SystemCraft,
        EnergySystem,
        GamePlayController,
    };
    static constexpr int ManagerCount = 12;

    using Step = std::function<void(engine::Component&)>;
    struct Hooks {
        /// The scene's single instance, inactive ones included; null when there is none.
        std::function<engine::Component*(engine::Scene&)> find;
        /// Start-up initialisation (tutorial, main menu, cards, effects, missions, battle).
        Step init;
        /// Credits what the manager holds in flight (a running craft) before any save
        /// writes; see SavePipeline.
        Step settle;
        /// Part of the guarded save (equipment, energy).
        Step save;
        /// Re-reading after the application regains focus (energy).
        Step load;
    };

    GameStartup();

    /// Finds T as the manager `slot`; returns its hooks for the steps to add.
    template <class T>
    Hooks& Register(Manager slot) {
        Hooks& h = hooks[static_cast<size_t>(slot)];
        h.find = [](engine::Scene& scene) -> engine::Component* { return scene.FindObjectOfType<T>(true); };
        return h;
    }
    /// A step that calls a member of the manager: `Call(&CardController::Init)`.
    template <class T>
    static Step Call(void (T::*method)()) {
        return [method](engine::Component& c) {
            if (auto* t = dynamic_cast<T*>(&c)) (t->*method)();
        };
    }
    const Hooks& operator[](Manager slot) const { return hooks[static_cast<size_t>(slot)]; }

    /// Finds every registered manager in `scene` (GameManager does it at creation).
    void Find(engine::Scene& scene);
    /// The manager found for `slot`; null when absent.
    engine::Component* Found(Manager slot) const { return found[static_cast<size_t>(slot)].get(); }
    /// Runs one step of `slot` on its manager; nothing when either is absent.
    void Run(Manager slot, Step Hooks::*step) const;
    /// Runs one step of every manager, in start-up order (the order of Manager).
    void RunAll(Step Hooks::*step) const;

    std::array<Hooks, ManagerCount> hooks;
    /// The managers found by Find, by slot.
    std::array<engine::Ref<engine::Component>, ManagerCount> found;
    /// The shared asset, loaded with the content.
    Config config;
    /// Hides the banner advert; unset without adverts.
    std::function<void()> hideBanner;
};
