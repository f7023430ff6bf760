#include "platform/app/AppHost.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using engine::AppHost;
using engine::AppOptions;

namespace {

// Records what the loop did to the scene.
struct Recorder : engine::Component {
    std::vector<float> deltas;
    int quits = 0;
    void Update() override { deltas.push_back(time().unscaledDeltaTime); }
    void OnApplicationQuit() override { ++quits; }
};

// Takes a variable out of the environment for one test and puts it back afterwards.
class UnsetEnv {
public:
    explicit UnsetEnv(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) saved_ = v;
        unsetenv(name);
    }
    ~UnsetEnv() {
        if (saved_) setenv(name_, saved_->c_str(), 1);
    }
    UnsetEnv(const UnsetEnv&) = delete;
    UnsetEnv& operator=(const UnsetEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

std::unique_ptr<AppHost> Open(const AppOptions& options) {
    std::string error;
    auto host = AppHost::Create(options, error);
    EXPECT_TRUE(host) << error;
    return host;
}

// Headless frames are a fixed 1/60 s whatever the real clock did, so a run of N game
// seconds is always the same run.
TEST(AppHost, HeadlessRunStepsFixedFramesForTheAskedSecondsAndQuitsOnce) {
    AppOptions options;
    options.headless = true;
    options.seconds = 2;
    auto host = Open(options);
    ASSERT_TRUE(host);
    engine::Scene scene;
    auto& recorder = scene.CreateObject("r").AddComponent<Recorder>();
    const auto summary = host->Run(scene);
    EXPECT_EQ(summary.frames, 120);
    EXPECT_NEAR(summary.gameSeconds, 2, 1e-4);
    EXPECT_NEAR(scene.time().time, 2, 1e-4);
    ASSERT_EQ(recorder.deltas.size(), 120u);
    for (float d : recorder.deltas) ASSERT_EQ(d, AppHost::HeadlessFrameTime);
    EXPECT_EQ(recorder.quits, 1) << "the game saves on quit, also when a headless run simply ends";
}

// A headless run ended by the system (a service stop, Ctrl+C, a closed terminal) still
// quits through the game, so its quit save happens; the signal's default is back afterwards.
TEST(AppHost, ATermIntOrHupSignalIsAQuitAtTheNextFrame) {
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(number);
        AppOptions options;
        options.headless = true;
        options.seconds = 1000;
        auto host = Open(options);
        ASSERT_TRUE(host);
        engine::Scene scene;
        auto& recorder = scene.CreateObject("r").AddComponent<Recorder>();
        int steps = 0;
        host->SetBeforeStep([&](float) {
            if (++steps == 3) std::raise(number);
        });
        LogCapture log;
        const auto summary = host->Run(scene);
        EXPECT_EQ(summary.frames, 3);
        EXPECT_EQ(recorder.quits, 1);
        EXPECT_TRUE(log.Has("Quitting on signal " + std::to_string(number)));
        struct sigaction now {};
        sigaction(number, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
}

// A play script steps frames itself before the loop's last frame; the summary counts them.
TEST(AppHost, TheSummaryCountsFramesSteppedBeforeTheLoop) {
    AppOptions options;
    options.headless = true;
    options.seconds = 0;
    auto host = Open(options);
    ASSERT_TRUE(host);
    engine::Scene scene;
    for (int i = 0; i < 90; ++i) host->Frame(scene, AppHost::HeadlessFrameTime);
    EXPECT_EQ(host->Ran().frames, 90);
    const auto summary = host->Run(scene);
    EXPECT_EQ(summary.frames, 91);
    EXPECT_NEAR(summary.gameSeconds, 91 * AppHost::HeadlessFrameTime, 1e-4);
    EXPECT_GE(summary.realSeconds, 0);
}

TEST(AppHost, WithoutADisplayItSaysSoAndRunsHeadlessForTheDefaultLength) {
    UnsetEnv display("DISPLAY"), wayland("WAYLAND_DISPLAY");
    LogCapture log;
    auto host = Open(AppOptions{});
    ASSERT_TRUE(host);
    EXPECT_TRUE(host->headless());
    EXPECT_TRUE(log.Has("No display found: running headless"));
    EXPECT_EQ(host->options().seconds, AppHost::DefaultHeadlessSeconds);
    engine::Scene scene;
    auto& recorder = scene.CreateObject("r").AddComponent<Recorder>();
    const auto summary = host->Run(scene);
    EXPECT_EQ(summary.frames, 600);
    EXPECT_EQ(recorder.quits, 1);

    // A length asked for is kept.
    AppOptions asked;
    asked.seconds = 0.5;
    auto short_run = Open(asked);
    ASSERT_TRUE(short_run);
    EXPECT_EQ(short_run->options().seconds, 0.5);
}

TEST(AppHost, HeadlessScreenshotIsWrittenFromTheLastFrame) {
    TempFolder dir;
    AppOptions options;
    options.headless = true;
    options.seconds = 0.5;
    options.width = 180;
    options.height = 320;
    options.screenshot = (dir / "last.png").string();
    auto host = Open(options);
    ASSERT_TRUE(host);
    int draws = 0;
    host->SetDraw([&](engine::IRenderer&) { ++draws; });
    engine::Scene scene;
    host->Run(scene);
    EXPECT_EQ(draws, 1) << "a headless run draws only the frame it keeps";
    const auto shot = engine::Image::LoadPng(options.screenshot);
    ASSERT_TRUE(shot) << "no PNG at " << options.screenshot;
    EXPECT_EQ(shot->width(), 180);
    EXPECT_EQ(shot->height(), 320);
}

}  // namespace

namespace {

// Asks for a restart in a chosen frame, as an import does.
struct Restarter : engine::Component {
    AppHost* host = nullptr;
    int frame = 0, at = 0;
    void Update() override {
        if (++frame == at) host->RequestRestart();
    }
};

TEST(AppHost, ARestartEndsTheRunWithItsQuitAndIsTakenOnce) {
    AppOptions options;
    options.headless = true;
    options.seconds = 10;
    auto host = Open(options);
    ASSERT_TRUE(host);
    engine::Scene scene;
    auto& recorder = scene.CreateObject("r").AddComponent<Recorder>();
    auto& restarter = scene.CreateObject("x").AddComponent<Restarter>();
    restarter.host = host.get();
    restarter.at = 30;
    const auto summary = host->Run(scene);
    EXPECT_EQ(summary.frames, 30) << "the run ends at the frame that asked";
    EXPECT_EQ(recorder.quits, 1) << "with the quit (and its save) before the game opens again";
    EXPECT_TRUE(host->TakeRestart());
    EXPECT_FALSE(host->TakeRestart());
    // Taken, the request no longer ends a run: the next one goes to the asked seconds.
    EXPECT_EQ(host->Run(scene).frames, 600);
}

}  // namespace
