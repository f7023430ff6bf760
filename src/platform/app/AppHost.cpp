/*
 * Runs a scene frame by frame, either in an SDL window with sound or headless with fixed time
 * steps. Create picks the renderer and audio and falls back step by step when a display or window
 * is lacking. Run then paces the frames; each one passes through Frame, which collects input,
 * steps the scene and draws from inside that step. Closing the window and quit signals both raise
 * quitRequested_, so the scene gets its quit message whichever way the loop ends.
 */
#include "platform/app/AppHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <iterator>
#include <string>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/audio/NullAudio.h"
#include "platform/audio/SdlMixerAudio.h"
#include "platform/core/Log.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/SdlRenderer.h"

namespace engine {
namespace {

// Looks for an X11 or a Wayland display; a variable that is set but empty counts as none.
bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

// Set by the handler, read by the loop: a signal ends the run at the next frame, through
// the same quit (and quit save) as closing the window.
volatile std::sig_atomic_t quitSignal = 0;

// Only stores the number, as little else may be done inside a signal handler; logging and quitting
// happen in the loop of Run.
extern "C" void OnQuitSignal(int number) { quitSignal = number; }

constexpr int QuitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Installs the quit handler for the life of one run and puts the earlier handlers back.
class QuitSignalScope {
public:
    QuitSignalScope() {
        // Cleared before the handlers go in, so a signal left over from an earlier run does not
        // end this one at once.
        quitSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnQuitSignal;
        sigemptyset(&action.sa_mask);
        for (size_t i = 0; i < std::size(QuitSignals); ++i) sigaction(QuitSignals[i], &action, &previous_[i]);
    }
    ~QuitSignalScope() {
        for (size_t i = 0; i < std::size(QuitSignals); ++i) sigaction(QuitSignals[i], &previous_[i], nullptr);
    }
    QuitSignalScope(const QuitSignalScope&) = delete;
    QuitSignalScope& operator=(const QuitSignalScope&) = delete;

private:
    struct sigaction previous_[std::size(QuitSignals)] {};
};

}  // namespace

AppHost::AppHost(Token, const AppOptions& options, bool headless) : options_(options), headless_(headless) {}

// The renderer has to go while SDL's video is still up, so the subsystem is shut down last, and
// only when a window was really opened.
AppHost::~AppHost() {
    audio_.reset();
    renderer_.reset();
    if (sdlVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Answers before a host exists, by the same options Create goes by: a headless run with a script
// gives true, a headless run with neither script nor screenshot false.
bool AppHost::DrawsPixels(const AppOptions& options) {
    return (!options.headless && HasDisplay()) || !options.screenshot.empty() || !options.script.empty();
}

std::unique_ptr<AppHost> AppHost::Create(const AppOptions& options, std::string& error) {
    AppOptions chosen = options;
    bool headless = options.headless;
    if (!headless && !HasDisplay()) {
        Log::Warning("No display found: running headless");
        headless = true;
        // Negative seconds mean no time limit. Without a window nobody could close the run, so it
        // gets a limit; one that was asked for is kept.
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
            // The host already holds its own copy of the options, so the limit is set there and
            // not in chosen.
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
    // Only a windowed run opens real sound. Headless runs, and those where opening fails, get the
    // silent one, so audio_ is never null.
    if (!host->headless_) host->audio_ = SdlMixerAudio::Open();
    if (!host->audio_) host->audio_ = std::make_unique<NullAudio>();
    if (!host->renderer_) {
        error = "no renderer could be created";
        return nullptr;
    }
    return host;
}

void AppHost::PumpEvents(Scene& scene) {
    // Without a window there are no SDL events to collect; such a run ends by its time limit, a
    // signal or a quit requested elsewhere.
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
                // Escape on a keyboard and the back key of a phone count as the same press.
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) input_.PressBack();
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
                        // SDL also reports a restore when a maximised window returns to its normal
                        // size. Resuming only after a minimise keeps pause and resume in pairs.
                        if (minimized_) scene.SendApplicationPause(false);
                        minimized_ = false;
                        break;
                    case SDL_WINDOWEVENT_HIDDEN:
                        hidden_ = true;
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                        hidden_ = false;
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
        // Taken before EndFrame, while the picture just drawn is still the current one; clearing
        // the path makes it a single shot.
        SaveScreenshot(*renderer_, pendingScreenshot_);
        pendingScreenshot_.clear();
    }
    renderer_->EndFrame();
    // Measured from outside: a script notes the time before it starts the program.
    if (options_.traceStartup && !startupTraced_ && (!startupComplete_ || startupComplete_())) {
        startupTraced_ = true;
        // Wall-clock time, because a steady clock's readings could not be compared with a time
        // noted outside the program.
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        std::printf(
            "startup: first complete frame shown at %lld ns\n",
            static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
        std::fflush(stdout);
    }
}

// Events are collected before the step, so the scene reacts to them in the same frame, and the
// input's frame is closed only after the step has used them.
void AppHost::Frame(Scene& scene, float unscaledDelta) {
    // Real time counts from the first frame, so loading done before it is left out of the summary.
    if (ran_.frames++ == 0) firstFrame_ = std::chrono::steady_clock::now();
    ran_.gameSeconds += unscaledDelta;
    PumpEvents(scene);
    const IntRect viewport = renderer_->Viewport();
    input_.SetViewportSize({float(viewport.w), float(viewport.h)});
    if (beforeStep_) beforeStep_(unscaledDelta);
    // A headless run draws only the frames it must keep: the software rasteriser behind
    // its screenshots costs tens of milliseconds a frame.
    const bool draw = (!headless_ && !unseen()) || !pendingScreenshot_.empty() || drawEveryFrame_;
    // Whether to draw was settled before the step; the scene calls back at its own point in the
    // frame, and a frame that is not drawn still steps fully.
    scene.Step(unscaledDelta, [this, draw] {
        if (draw) DrawFrame();
    });
    input_.EndFrame();
}

AppHost::Summary AppHost::Ran() const {
    Summary summary = ran_;
    // Works on a copy, so it can be asked in the middle of a run. Before the first frame
    // firstFrame_ holds no start time, so realSeconds is left alone.
    if (summary.frames > 0)
        summary.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - firstFrame_).count();
    return summary;
}

AppHost::Summary AppHost::Run(Scene& scene) {
    using ClockType = std::chrono::steady_clock;
    const auto periodAt = [](double rate) {
        return std::chrono::duration_cast<ClockType::duration>(std::chrono::duration<double>(1 / rate));
    };
    const auto seen = periodAt(TargetFrameRate), unseenPeriod = periodAt(UnseenFrameRate);
    auto last = ClockType::now();
    auto next = last + seen;
    // Lives until Run returns, so a signal that arrives during the quit save is still caught and
    // does not cut it short.
    const QuitSignalScope signals;
    while (!quitRequested_) {
        if (quitSignal) {
            Log::Info("Quitting on signal " + std::to_string(int(quitSignal)));
            quitRequested_ = true;
            break;
        }
        // Headless time moves by a fixed step per frame, however long the frame really took, and
        // without sleeping.
        float delta = HeadlessFrameTime;
        if (!headless_) {
            const auto now = ClockType::now();
            // The speed option scales game time only: 0.02 s of real time at speed 2 steps the
            // scene by 0.04 s, while the pacing below stays in real time.
            delta = float(std::chrono::duration<double>(now - last).count() * options_.speed);
            last = now;
        }
        // Known before the frame runs, so its screenshot can still be requested. With a limit of 1
        // s, 0.98 s played and a delta of 0.03 s, this frame is the last; a limit of 0 still runs
        // one frame.
        const bool lastFrame = options_.seconds >= 0 && ran_.gameSeconds + delta >= options_.seconds;
        if (lastFrame && !options_.screenshot.empty()) ScreenshotNextFrame(options_.screenshot);
        Frame(scene, delta);
        if (lastFrame) break;
        if (!headless_) {
            // A frame that ran late starts the pacing afresh instead of racing to catch up.
            const auto now = ClockType::now();
            if (next > now) std::this_thread::sleep_until(next);
            // With a period of 16 ms, a frame due at 100 and done at 95 sleeps until 100 and the
            // next is due at 116; one done at 110 does not sleep and the next is due at 126.
            next = std::max(next, now) + (unseen() ? unseenPeriod : seen);
        }
    }
    // The game saves on quit, also when a headless run simply ends.
    scene.SendApplicationQuit();
    // A windowed run closed by the player still owes the screenshot it was asked for.
    if (quitRequested_ && !restartRequested_ && !options_.screenshot.empty()) {
        ScreenshotNextFrame(options_.screenshot);
        // Drawn directly and not through Frame, so the scene is not stepped again after it was
        // told to quit.
        DrawFrame();
    }
    return Ran();
}

}  // namespace engine
