#include "game/GameProgram.h"

#include "game/SceneNames.h"

GameProgram::GameProgram(engine::AppHost& host) : host_(host) {}

GameProgram::~GameProgram() = default;

std::unique_ptr<GameProgram> GameProgram::Create(engine::AppHost& host, std::string& /*error*/) {
    std::unique_ptr<GameProgram> game(new GameProgram(host));
    engine::Scene& scene = game->scene_;
    scene.MakeCurrent();
    scene.SetClock(&game->clock_);
    if (host.options().seed) scene.random().Seed(*host.options().seed);
    scene.RegisterSceneBuilder(SceneNames::Start, [](engine::Scene& s) { s.LoadSceneAsync(SceneNames::Game); });
    scene.RegisterSceneBuilder(SceneNames::Game, [](engine::Scene& s) { s.CreateObject("Main Camera"); });
    scene.LoadScene(SceneNames::Start);
    return game;
}
