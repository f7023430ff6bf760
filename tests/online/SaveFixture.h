#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "online/Data.h"
#include "online/StartupScene.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PlainStore.h"
#include "support/TempFolder.h"

// A data folder of its own, a plain store in it, and a scene with the start-up and game
// scene builders registered.
class SaveFixture : public ::testing::Test {
protected:
    SaveFixture() : folder(engine::DataFolder::Open(dir.Path())) { OpenStore(); }
    ~SaveFixture() override {
        scene.reset();
        store.reset();
    }
    void OpenStore() {
        scene.reset();
        store.reset();
        store = engine::PlainStore::Open(*folder);
        scene = std::make_unique<engine::Scene>();
        scene->MakeCurrent();
        scene->SetService<engine::PlainStore>(store.get());
        scene->RegisterSceneBuilder(StartupSceneName, BuildStartupScene);
        scene->RegisterSceneBuilder(Data::GameSceneName, [this](engine::Scene& s) {
            ++gameSceneBuilds;
            s.CreateObject("GameRoot");
        });
    }
    // Boots like the program: the start-up scene, then one frame for the switch.
    Data& Boot() {
        scene->LoadScene(StartupSceneName);
        scene->Step(engine::Time::FixedDeltaTime);
        return *Data::instance();
    }
    bool InGameScene() const {
        return scene->activeSceneName() == Data::GameSceneName && scene->FindObject("GameRoot") != nullptr;
    }

    TempFolder dir;
    std::optional<engine::DataFolder> folder;
    std::unique_ptr<engine::PlainStore> store;
    std::unique_ptr<engine::Scene> scene;
    int gameSceneBuilds = 0;
};
