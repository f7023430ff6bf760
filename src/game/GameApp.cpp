#include "game/GameApp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/app/ScriptRunner.h"

namespace {

using Steady = std::chrono::steady_clock;

double MillisecondsSince(Steady::time_point start) {
    return std::chrono::duration<double, std::milli>(Steady::now() - start).count();
}

}  // namespace

std::unique_ptr<GameApp> GameApp::Start(const engine::AppOptions& options, std::string& error,
                                        const engine::IWallClock* clock) {
    auto app = std::make_unique<GameApp>(Token{});
    app->clock_ = clock ? clock : &app->systemClock_;
    // Opening a window takes a good part of start-up (100-130 ms with software GL): the
    // stores, fonts, texts, content, the atlas picture and the sounds are prepared on
    // other threads meanwhile.
    const engine::IWallClock& wallClock = *app->clock_;
    auto services = std::make_unique<GameServices>();
    std::string prepareError;
    std::future<bool> prepared = std::async(std::launch::async | std::launch::deferred,
                                            [&] { return services->Prepare(options, wallClock, prepareError); });
    auto started = Steady::now();
    app->host_ = engine::AppHost::Create(options, error);
    app->times_.host = MillisecondsSince(started);
    started = Steady::now();
    const bool ready = prepared.get();
    if (!app->host_) return nullptr;
    if (!ready) {
        error = prepareError;
        return nullptr;
    }
    app->program_ = GameProgram::Create(*app->host_, std::move(services), wallClock, error);
#if defined(__GLIBC__)
    // What the preparing threads made and the program has now handed on and freed (parsed
    // files, the decoded atlas picture, sound buffers) stays with their allocator arenas,
    // which the main thread does not reuse: give it back.
    malloc_trim(0);
#endif
    if (!app->program_) return nullptr;
    app->times_.program = MillisecondsSince(started);
    return app;
}

GameApp::~GameApp() { Quit(); }

engine::AppHost::Summary GameApp::Run() {
    // The host's loop ends with the scene's quit hooks.
    engine::AppHost::Summary summary = host_->Run(scene());
    while (host_->TakeRestart()) {
        Reopen();
        summary = host_->Run(scene());
    }
    program_.reset();
    host_.reset();
    return summary;
}

bool GameApp::Play(const engine::ScriptRunner& script, std::string& error) {
    // A step that restarts the game (an import) goes on in the game that follows.
    return script.Run(*host_, [this]() -> engine::Scene& {
        RestartIfAsked();
        return scene();
    }, error);
}

void GameApp::Frame(float seconds) {
    host_->Frame(scene(), seconds);
    RestartIfAsked();
}

void GameApp::RestartIfAsked() {
    if (!host_->TakeRestart()) return;
    scene().SendApplicationQuit();
    Reopen();
}

void GameApp::Reopen() {
    program_.reset();  // flushes the stores once more
    std::string error;
    program_ = GameProgram::Create(*host_, nullptr, *clock_, error);
    if (program_) return;
    // As at the first start: a game that cannot start says why and ends.
    std::fprintf(stderr, "forge: cannot start again: %s\n", error.c_str());
    std::exit(1);
}

void GameApp::Quit() {
    if (!program_) return;
    scene().SendApplicationQuit();
    program_.reset();  // flushes the stores once more
    host_.reset();
}
