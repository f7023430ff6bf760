#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/ISaveBlob.h"
#include "online/Data.h"
#include "online/StartupScene.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "support/TempFolder.h"

// One device: a data folder with both stores and a fake wall clock. Launch starts the
// game as the program does (start-up scene, the save blob read, the game scene loaded);
// Quit saves as the frame's guarded save does. Launch without Quit is a crash.
class TimerFixture : public ::testing::Test {
protected:
    TimerFixture() : folder(engine::DataFolder::Open(dir.Path())) { Launch(); }
    ~TimerFixture() override { scene.reset(); }

    void Launch() {
        scene.reset();
        secure.reset();
        plain.reset();
        plain = engine::PlainStore::Open(*folder);
        engine::StoreKey key{};
        key.fill(7);
        secure = engine::SecureStore::Open(*folder, key);
        scene = std::make_unique<engine::Scene>();
        scene->MakeCurrent();
        scene->SetClock(&clock);
        scene->SetService<engine::PlainStore>(plain.get());
        scene->SetService<engine::SecureStore>(secure.get());
        scene->RegisterSceneBuilder(StartupSceneName, BuildStartupScene);
        scene->RegisterSceneBuilder(Data::GameSceneName, [](engine::Scene&) {});
        scene->LoadScene(StartupSceneName);
        scene->Step(0);  // the switch to the game scene, without a physics step
        ASSERT_EQ(scene->activeSceneName(), Data::GameSceneName);
    }
    void Quit() {
        blob().Save();
        plain->Flush();
        secure->Flush();
    }
    void Restart(double secondsLater) {
        Quit();
        clock.Advance(secondsLater);
        Launch();
    }

    Korvel::ISaveBlob& blob() { return *scene->Service<Korvel::ISaveBlob>(); }
    std::string Saved(const std::string& key) { return blob().GetString(key, ""); }
    template <class T>
    T& Add(const std::string& objectName) {
        return scene->CreateObject(objectName).AddComponent<T>();
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) scene->Step(engine::Time::FixedDeltaTime);
    }

    TempFolder dir;
    std::optional<engine::DataFolder> folder;
    std::unique_ptr<engine::PlainStore> plain;
    std::unique_ptr<engine::SecureStore> secure;
    std::unique_ptr<engine::Scene> scene;
    engine::FakeClock clock;
};
