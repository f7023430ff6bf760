#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/AppOptions.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Clock.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/render/IRenderer.h"

namespace engine {

/// What one run of the program stands on: the window (or none), the renderer, the sound
/// device (or a silent one), the pointer and the loop that drives a Scene.
///
/// Three ways to run:
/// - windowed: real time (times --speed), SDL events feed the input and the scene's
///   application pause/focus/quit hooks, frames are paced at TargetFrameRate (vsync may
///   slow them further, never speed them up);
/// - headless: a fixed frame time of 1/60 s of game time, no waiting, null renderer and
///   null audio (or the off-screen renderer when a screenshot is asked for);
/// - stepped by hand (tests): Frame() advances exactly one frame.
class AppHost {
public:
    struct Summary {
        long frames = 0;
        double gameSeconds = 0;
        double realSeconds = 0;
    };

    /// nullptr with `error` set when nothing can be opened (for a window that fails, the
    /// host falls back to headless and logs it).
    static std::unique_ptr<AppHost> Create(const AppOptions& options, std::string& error);
    /// Whether a host made with `options` draws pixels (a window, or the off-screen renderer
    /// for screenshots and scripts); otherwise its renderer keeps no pictures.
    static bool DrawsPixels(const AppOptions& options);
    ~AppHost();
    AppHost(const AppHost&) = delete;
    AppHost& operator=(const AppHost&) = delete;

    bool headless() const { return headless_; }
    /// A window that is minimised or hidden: nothing it would draw can be seen.
    bool unseen() const { return minimized_ || hidden_; }
    IRenderer& renderer() { return *renderer_; }
    AudioBackend& audio() { return *audio_; }
    Input& input() { return input_; }
    const AppOptions& options() const { return options_; }

    /// Draws the frame between BeginFrame and EndFrame (world, then UI).
    void SetDraw(std::function<void(IRenderer&)> draw) { draw_ = std::move(draw); }
    /// Runs each frame before the scene steps (UI pointer routing, flush timers, scripts).
    void SetBeforeStep(std::function<void(float unscaledDelta)> hook) { beforeStep_ = std::move(hook); }
    /// What --trace-startup waits for: the first frame shown once `complete` holds (the
    /// program's first whole screen, not a blank frame before it). Unset: the first frame.
    void SetStartupComplete(std::function<bool()> complete) { startupComplete_ = std::move(complete); }

    /// Runs `scene` until the player quits, the asked seconds of game time have run or
    /// RequestQuit is called. Writes the screenshot, if asked, from the last frame. The
    /// summary counts every frame of this host, those stepped before Run (a script) too.
    Summary Run(Scene& scene);
    /// One frame of `unscaledDelta` seconds: events, step, draw.
    void Frame(Scene& scene, float unscaledDelta);
    /// The frames run so far, the game seconds they covered, the real seconds since the first.
    Summary Ran() const;
    void RequestQuit() { quitRequested_ = true; }
    /// Ends Run (or, stepped by hand, waits for the owner) so that the owner closes the game
    /// as a quit does and opens it again on this host: every manager then reads the stores
    /// afresh. The owner takes the request with TakeRestart.
    void RequestRestart() {
        restartRequested_ = true;
        quitRequested_ = true;
    }
    /// True once after RequestRestart; clears the request and the quit it made.
    bool TakeRestart() {
        if (!restartRequested_) return false;
        restartRequested_ = quitRequested_ = false;
        return true;
    }
    /// Writes the next drawn frame to `path` as PNG (off-screen or window renderer).
    void ScreenshotNextFrame(std::string path) { pendingScreenshot_ = std::move(path); }
    /// Headless runs skip drawing unless a screenshot is due; tests and benchmarks that
    /// measure drawing turn it on.
    void SetDrawEveryFrame(bool on) { drawEveryFrame_ = on; }

    static constexpr float HeadlessFrameTime = 1.f / 60.f;
    /// The frame rate the game asks for; a window never draws faster.
    static constexpr double TargetFrameRate = 60;
    /// A minimised or hidden window draws nothing and steps the game this often, so that an
    /// idle game left in the background costs next to nothing.
    static constexpr double UnseenFrameRate = 4;
    /// Game seconds a headless run lasts when none are given (no display, no --headless).
    static constexpr double DefaultHeadlessSeconds = 10;

    /// Only Create makes hosts; the token keeps the constructor out of other hands.
    struct Token {};
    AppHost(Token, const AppOptions& options, bool headless);

private:
    void PumpEvents(Scene& scene);
    void DrawFrame();

    AppOptions options_;
    bool headless_;
    bool sdlVideo_ = false;
    std::unique_ptr<IRenderer> renderer_;
    std::unique_ptr<AudioBackend> audio_;
    Input input_;
    std::function<void(IRenderer&)> draw_;
    std::function<void(float)> beforeStep_;
    std::function<bool()> startupComplete_;
    std::string pendingScreenshot_;
    bool quitRequested_ = false;
    bool restartRequested_ = false;
    bool minimized_ = false;
    bool hidden_ = false;
    bool drawEveryFrame_ = false;
    Summary ran_;
    std::chrono::steady_clock::time_point firstFrame_;
    bool startupTraced_ = false;
};

}  // namespace engine
