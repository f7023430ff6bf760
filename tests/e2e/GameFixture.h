#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameApp.h"
#include "platform/app/UiPointer.h"
#include "platform/core/Clock.h"
#include "support/TempFolder.h"

/// The whole game booted headless on a temporary data folder with a fake clock and a
/// fixed seed, stepped frame by frame. Restart() closes it as the player would (quit,
/// flush) and boots it again on the same folder.
class GameFixture : public testing::Test {
protected:
    void SetUp() override { Boot(); }
    void TearDown() override { Close(); }

    /// What the host is started with; a test may ask for a size or a screenshot.
    virtual void Configure(engine::AppOptions& /*options*/) {}

    void Boot() { BootIn(data.Path()); }
    /// Boots on another data folder (another device).
    void BootIn(const std::filesystem::path& folder) {
        engine::AppOptions options;
        options.headless = true;
        Configure(options);
        options.dataDir = folder.string();
        options.seed = 7;
        std::string error;
        app = GameApp::Start(options, error, &clock);
        ASSERT_TRUE(app) << error;
        host = &app->host();
        game = &app->program();
        Frames(2);  // the start-up scene loads the game scene
    }
    void Close() {
        app.reset();  // quits as the player would
        host = nullptr;
        game = nullptr;
    }
    void Restart() {
        Close();
        Boot();
    }

    engine::Scene& scene() { return game->scene(); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            app->Frame();
            game = &app->program();  // a frame may restart the game (an import)
        }
    }
    void Seconds(double seconds) { Frames(int(seconds / engine::AppHost::HeadlessFrameTime + 0.5)); }
    /// Presses the UI object at `path` through the pointer routing.
    bool Tap(const std::string& path) { return engine::UiPointer::Tap(*host, scene(), path); }

    TempFolder data;
    engine::FakeClock clock;
    std::unique_ptr<GameApp> app;
    engine::AppHost* host = nullptr;
    GameProgram* game = nullptr;
};
