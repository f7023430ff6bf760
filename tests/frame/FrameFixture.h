#pragma once
// Stand-ins and a scene for the game-frame tests: a save blob, haptics and analytics that
// record what they were asked, and the theme-backed kit the screens are built with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frame/kit/UiKit.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/core/Scene.h"
#include "platform/device/IDevicePlatform.h"
#include "support/FakeSaveBlob.h"

namespace frame_test {

// Shared record of calls, so the order across stand-ins can be checked.
using CallLog = std::vector<std::string>;

using FakeBlob = FakeSaveBlob;

class FakeHaptics final : public engine::IHaptics {
public:
    void Pulse(int strength) override { pulses.push_back(strength); }
    std::vector<int> pulses;
};

class FakeAnalytics final : public engine::IAnalytics {
public:
    void Initialize() override {
        ++initializeCalls;
        initialized.Invoke(true);
    }
    void ResourceEvent(FlowType, const std::string&, float, const std::string&, const std::string&) override {}
    void AdEvent(AdAction, AdType, const std::string&, const std::string&) override {}
    void DesignEvent(const std::string& eventId) override { designEvents.push_back(eventId); }
    std::string RemoteConfig(const std::string&, const std::string& fallback) const override { return fallback; }
    bool RemoteConfigReady() const override { return false; }

    int initializeCalls = 0;
    std::vector<std::string> designEvents;
};

inline const UiTheme& Theme() {
    static const UiTheme theme = [] {
        std::string error;
        auto loaded = UiTheme::Load(std::filesystem::path(std::getenv("FORGE_SOURCE_DIR")) / "assets/style.json", error);
        EXPECT_TRUE(loaded) << error;
        return loaded ? *loaded : UiTheme{};
    }();
    return theme;
}

// A current scene with the stand-ins as its services.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() : blob(&calls), kit(Theme(), nullptr, {}) {
        scene.MakeCurrent();
        scene.SetService<Korvel::ISaveBlob>(&blob);
        scene.SetService<engine::IHaptics>(&haptics);
        scene.SetService<engine::IAnalytics>(&analytics);
    }

    void Frame(float seconds = 1.f / 60.f) { scene.Step(seconds); }
    // Steps frames until the game clock reaches `seconds` (without passing it by more
    // than float rounding).
    void RunUntil(double seconds) {
        while (scene.time().time < seconds) Frame(float(std::min(0.25, seconds - scene.time().time + 1e-6)));
    }

    CallLog calls;
    FakeBlob blob;
    FakeHaptics haptics;
    FakeAnalytics analytics;
    UiKit kit;
    engine::Scene scene;
};

}  // namespace frame_test
