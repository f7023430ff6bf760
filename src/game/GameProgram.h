#pragma once
#include <memory>
#include <string>

#include "platform/app/AppHost.h"
#include "platform/core/Scene.h"

/// The game on top of a host: the services every Part uses (stores, settings, texts,
/// pictures, sound, UI), the start-up scene and the game scene.
class GameProgram {
public:
    /// nullptr with `error` set when the game cannot start (no content, no writable data
    /// folder); the program then exits with that message.
    static std::unique_ptr<GameProgram> Create(engine::AppHost& host, std::string& error);
    ~GameProgram();

    engine::Scene& scene() { return scene_; }

private:
    explicit GameProgram(engine::AppHost& host);

    engine::AppHost& host_;
    engine::SystemClock clock_;
    engine::Scene scene_;
};
