#include "platform/app/AppHost.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/audio/NullAudio.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SdlRenderer.h"

namespace engine {
namespace {

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

AppHost::AppHost(Token, const AppOptions& options, bool headless) : options_(options), headless_(headless) {}

AppHost::~AppHost() {
    audio_.reset();
    renderer_.reset();
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<AppHost> AppHost::Create(const AppOptions& options, std::string& error) {
    AppOptions chosen = options;
    bool headless = options.headless;
    if (!headless && !HasDisplay()) {
        Log::Warning("No display found: running headless");
        headless = true;
        if (chosen.seconds < 0) chosen.seconds = DefaultHeadlessSeconds;
    }
    auto host = std::make_unique<AppHost>(Token{}, chosen, headless);
    const float aspect = 9.f / 16.f;
    if (!headless) {
        WindowOptions window;
        window.width = chosen.width;
        window.height = chosen.height;
        host->renderer_ = SdlRenderer::CreateWindowed(window);
        if (!host->renderer_) {
            Log::Warning("The window could not be opened: running headless");
            host->headless_ = true;
            if (host->options_.seconds < 0) host->options_.seconds = DefaultHeadlessSeconds;
        } else {
            host->sdlVideo_ = true;
            SDL_StartTextInput();
        }
    }
    if (!host->renderer_) {
        // Screenshots (asked directly or by a script) need pixels: the off-screen renderer
        // needs no display.
        if (!chosen.screenshot.empty() || !chosen.script.empty())
            host->renderer_ = SdlRenderer::CreateOffscreen({chosen.width, chosen.height}, aspect);
        if (!host->renderer_) host->renderer_ = std::make_unique<NullRenderer>(PixelSize{chosen.width, chosen.height}, aspect);
    }
    if (!host->headless_) host->audio_ = SdlMixerAudio::Open();
    if (!host->audio_) host->audio_ = std::make_unique<NullAudio>();
    if (!host->renderer_) {
        error = "no renderer could be created";
        return nullptr;
    }
    return host;
}

void AppHost::PumpEvents(Scene& scene) {
    if (!sdlVideo_) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quitRequested_ = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input_.PointerDown(renderer_->WindowToScreen({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    input_.PointerUp(renderer_->WindowToScreen({float(e.button.x), float(e.button.y)}));
                break;
            case SDL_MOUSEMOTION:
                input_.PointerMove(renderer_->WindowToScreen({float(e.motion.x), float(e.motion.y)}));
                break;
            // Touch arrives as mouse events too (SDL's default), so fingers need nothing here.
            case SDL_TEXTINPUT:
                input_.TypeText(e.text.text);
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_BACKSPACE) input_.PressBackspace();
                if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input_.PressEnter();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                scene.SendApplicationPause(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                scene.SendApplicationPause(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST: scene.SendApplicationFocus(false); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: scene.SendApplicationFocus(true); break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimized_ = true;
                        scene.SendApplicationPause(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (minimized_) scene.SendApplicationPause(false);
                        minimized_ = false;
                        break;
                    default: break;
                }
                break;
            default:
                break;
        }
    }
}

void AppHost::DrawFrame() {
    renderer_->BeginFrame(Color{0, 0, 0, 1});
    if (draw_) draw_(*renderer_);
    if (!pendingScreenshot_.empty()) {
        SaveScreenshot(*renderer_, pendingScreenshot_);
        pendingScreenshot_.clear();
    }
    renderer_->EndFrame();
    // Measured from outside: a script notes the time before it starts the program.
    if (options_.traceStartup && !startupTraced_) {
        startupTraced_ = true;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf("startup: first frame shown at %lld ns\n",
                    static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
    }
}

void AppHost::Frame(Scene& scene, float unscaledDelta) {
    PumpEvents(scene);
    const IntRect viewport = renderer_->Viewport();
    input_.SetViewportSize({float(viewport.w), float(viewport.h)});
    if (beforeStep_) beforeStep_(unscaledDelta);
    // A headless run draws only the frames it must keep: the software rasteriser behind
    // its screenshots costs tens of milliseconds a frame.
    const bool draw = !headless_ || !pendingScreenshot_.empty() || drawEveryFrame_;
    scene.Step(unscaledDelta, [this, draw] {
        if (draw) DrawFrame();
    });
    input_.EndFrame();
}

AppHost::Summary AppHost::Run(Scene& scene) {
    using ClockType = std::chrono::steady_clock;
    const auto started = ClockType::now();
    auto last = started;
    Summary summary;
    while (!quitRequested_) {
        float delta = HeadlessFrameTime;
        if (!headless_) {
            const auto now = ClockType::now();
            delta = float(std::chrono::duration<double>(now - last).count() * options_.speed);
            last = now;
        }
        const bool lastFrame = options_.seconds >= 0 && summary.gameSeconds + delta >= options_.seconds;
        if (lastFrame && !options_.screenshot.empty()) ScreenshotNextFrame(options_.screenshot);
        Frame(scene, delta);
        ++summary.frames;
        summary.gameSeconds += delta;
        if (lastFrame) break;
    }
    // The game saves on quit, also when a headless run simply ends.
    scene.SendApplicationQuit();
    // A windowed run closed by the player still owes the screenshot it was asked for.
    if (quitRequested_ && !options_.screenshot.empty()) {
        ScreenshotNextFrame(options_.screenshot);
        DrawFrame();
    }
    summary.realSeconds = std::chrono::duration<double>(ClockType::now() - started).count();
    return summary;
}

}  // namespace engine
