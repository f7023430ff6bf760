#pragma once
#include <chrono>
#include <memory>
#include <string>

#include "game/GameServices.h"
#include "platform/app/AppHost.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"

/// The game on top of a host: its services, the start-up scene and the game scene, and
/// the per-frame work around the scene's step (UI routing, store flushes, drawing).
class GameProgram {
public:
    /// nullptr with `error` set when the game cannot start (no content, no writable data
    /// folder); the program then exits with it. `services` may come prepared
    /// (GameServices::Prepare, with the same `clock`, which must outlive the program); they
    /// are opened on the host.
    static std::unique_ptr<GameProgram> Create(engine::AppHost& host, std::unique_ptr<GameServices> services,
                                               const engine::IWallClock& clock, std::string& error);
    ~GameProgram();

    engine::Scene& scene() { return scene_; }
    GameServices& services() { return *services_; }

    /// A save point runs this often (seconds of real time) while the game plays, and writes
    /// what changed since the last one: with the wait for value in flight, a crash loses at
    /// most two seconds.
    static constexpr double SaveInterval = 1;
    /// A moment (SavePipeline::Moment) saves this soon after the last save point, at most.
    static constexpr double MomentGap = 0.25;

    /// Only Create makes programs; the token keeps the constructor out of other hands.
    struct Token {};
    GameProgram(Token, engine::AppHost& host, std::unique_ptr<GameServices> services);

private:
    void BeforeStep(float unscaledDelta);

    engine::AppHost& host_;
    std::unique_ptr<GameServices> services_;
    engine::Scene scene_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    double lastSavePoint_ = 0;  // seconds since started_
};
