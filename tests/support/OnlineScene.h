#pragma once
// A scene with what the online services reach: a data folder of its own with both stores,
// settings pointing at a test server, the network client, the desktop platform stand-in
// and a null renderer. Steps frames until a condition holds, letting the network's thread
// work in between.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include "frame/SavePipeline.h"
#include "platform/core/Scene.h"
#include "platform/device/DesktopPlatform.h"
#include "platform/net/HttpClient.h"
#include "platform/render/NullRenderer.h"
#include "platform/settings/Settings.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "support/TempFolder.h"

class OnlineScene {
public:
    explicit OnlineScene(engine::HttpLimits limits = {}) : folder(engine::DataFolder::Open(dir.Path())) {
        http = engine::HttpClient::Create(limits);
        OpenStores();
    }
    ~OnlineScene() { CloseScene(); }

    /// A new scene on the same stores (a restart keeps what was flushed); `platformConfig`
    /// and `settings` as they are now.
    void OpenStores() {
        CloseScene();
        plain = engine::PlainStore::Open(*folder);
        engine::StoreKey key{};
        key.fill(7);
        secure = engine::SecureStore::Open(*folder, key);
        platform = std::make_unique<engine::DesktopPlatform>(platformConfig);
        scene = std::make_unique<engine::Scene>();
        scene->MakeCurrent();
        scene->SetService<engine::DataFolder>(&*folder);
        scene->SetService<engine::PlainStore>(plain.get());
        scene->SetService<engine::SecureStore>(secure.get());
        scene->SetService<engine::Settings>(&settings);
        scene->SetService<engine::HttpClient>(http.get());
        scene->SetService<engine::IDevicePlatform>(platform.get());
        scene->SetService<engine::IRenderer>(&renderer);
    }
    /// A save point: every section writes into the stores (not flushed).
    void Save() { SavePipeline::Of(*scene).Save(*scene, true); }
    /// Quits as the game would (a save point, the stores flushed), then starts again.
    void Restart() {
        Save();
        plain->Flush();
        secure->Flush();
        OpenStores();
    }

    void Frame() { scene->Step(1.f / 60); }
    /// Frames until `done` (at most `frames`, a guard against a hang, not a timing).
    bool FramesUntil(const std::function<bool()>& done, int frames = 1500) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    TempFolder dir;
    std::optional<engine::DataFolder> folder;
    engine::Settings settings;
    engine::DesktopPlatformConfig platformConfig{.packageName = "com.korvel.forge", .opener = "true"};
    std::unique_ptr<engine::HttpClient> http;
    std::unique_ptr<engine::PlainStore> plain;
    std::unique_ptr<engine::SecureStore> secure;
    std::unique_ptr<engine::DesktopPlatform> platform;
    engine::NullRenderer renderer;
    std::unique_ptr<engine::Scene> scene;

private:
    void CloseScene() { scene.reset(); }
};
