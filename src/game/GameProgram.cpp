#include "game/GameProgram.h"

#include <chrono>

#include "frame/SavePipeline.h"
#include "game/GameScene.h"
#include "online/Data.h"
#include "online/StartupScene.h"

GameProgram::GameProgram(Token, engine::AppHost& host, std::unique_ptr<GameServices> services)
    : host_(host), services_(std::move(services)) {}

GameProgram::~GameProgram() {
    // The quit's save always reaches the backups, unless the player took a restore: that
    // replaces the stores (keeping them apart first) only now that nothing writes them.
    const bool restoring = services_->restoreAccepted && services_->restoreOffer;
    if (services_->FlushStores() && !restoring) services_->KeepSave(true);
    if (services_->backups) services_->backups->WaitForCopy();  // the process must not end mid-copy
    if (restoring) services_->RestoreBackup(*services_->restoreOffer, false);
    host_.SetDraw({});
    host_.SetBeforeStep({});
    host_.SetStartupComplete({});
}

std::unique_ptr<GameProgram> GameProgram::Create(engine::AppHost& host, std::unique_ptr<GameServices> services,
                                                 const engine::IWallClock& clock, std::string& error) {
    if (!services) services = std::make_unique<GameServices>();
    auto game = std::make_unique<GameProgram>(Token{}, host, std::move(services));
    if (!game->services_->Open(host, clock, error)) return nullptr;
    engine::Scene& scene = game->scene_;
    scene.MakeCurrent();
    scene.SetClock(&clock);
    if (host.options().seed) scene.random().Seed(*host.options().seed);
    game->services_->Provide(scene, host);
    // The last phase of every save (pause, focus loss, quit).
    SavePipeline::Of(scene).SetFlush([self = game.get()] { self->services_->FlushStores(); });
    SavePipeline::Of(scene).SetKeep([self = game.get()] { self->services_->KeepSave(); });

    GameProgram* self = game.get();
    host.SetBeforeStep([self](float dt) { self->BeforeStep(dt); });
    // Start-up ends with the first frame of the game scene: the start-up scene before it draws nothing.
    host.SetStartupComplete([self] { return self->scene_.activeSceneName() == Data::GameSceneName; });
    host.SetDraw([self](engine::IRenderer& renderer) {
        // The world fills only what the UI's opaque panels leave showing.
        engine::UiSystem& ui = self->services_->ui;
        ui.Prepare(self->scene_, renderer);
        self->services_->world.Draw(self->scene_, renderer, ui.Uncovered());
        ui.Draw(self->scene_, renderer);
    });
    RegisterGameScenes(scene, *game->services_);
    scene.LoadScene(StartupSceneName);
    return game;
}

void GameProgram::BeforeStep(float unscaledDelta) {
    services_->ui.Update(scene_, host_.input());
    services_->runSeconds += unscaledDelta;
    // Real time, not the frame's: a headless run plays thousands of game seconds a second,
    // and what a crash may cost is seconds of the player's (or the test's) clock.
    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
    SavePipeline& pipeline = SavePipeline::Of(scene_);
    const double since = now - lastSavePoint_;
    if (since >= SaveInterval || (pipeline.MomentAsked() && since >= MomentGap))
        if (pipeline.SavePoint(scene_, now)) lastSavePoint_ = now;
}
