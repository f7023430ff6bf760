#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/campaign/LevelManager.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/currency/CurrencyTestSupport.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "support/FakeSaveBlob.h"
#include "support/TempFolder.h"

// The analytics stand-in with a remote configuration the test sets, announced by Publish.
class RemoteAnalytics final : public engine::IAnalytics {
public:
    void Initialize() override {}
    // Resource and ad events are dropped; only design event ids are kept for tests to inspect.
    void ResourceEvent(FlowType, const std::string&, float, const std::string&, const std::string&) override {
    }
    void AdEvent(AdAction, AdType, const std::string&, const std::string&) override {}
    void DesignEvent(const std::string& id) override { designs.push_back(id); }
    std::string RemoteConfig(const std::string& key, const std::string& fallback) const override {
        auto it = config.find(key);
        return it == config.end() ? fallback : it->second;
    }
    bool RemoteConfigReady() const override { return ready; }
    void Publish(std::map<std::string, std::string> values) {
        // The values replace the whole earlier configuration, so a key left out goes back to its
        // fallback. They are stored before the event fires, so listeners already read the new
        // ones.
        config = std::move(values);
        ready = true;
        remoteConfigUpdated.Invoke();
    }

    std::map<std::string, std::string> config;
    bool ready = false;
    std::vector<std::string> designs;
};

// One device: both stores in a data folder, a save blob, a fake wall clock and the
// currency registry (TestCurrencies). Restart keeps the stores and the blob and builds the
// scene again, as the next start of the game would.
class DeviceFixture : public ::testing::Test {
protected:
    DeviceFixture() : folder(engine::DataFolder::Open(dir.Path())) { Launch(); }
    // The scene holds plain pointers to the stores, blob, analytics and clock, so it is destroyed
    // while they still exist.
    ~DeviceFixture() override { scene.reset(); }

    void Launch() {
        scene.reset();
        secure.reset();
        // Clearing the old stores first matters: a bare assignment would open the new store before
        // destroying the old one, leaving two on the same folder.
        plain.reset();
        plain = engine::PlainStore::Open(*folder);
        engine::StoreKey key{};
        // The key is the same on each launch, so a reopened store meets the key it was written
        // with.
        key.fill(3);
        secure = engine::SecureStore::Open(*folder, key);
        scene = std::make_unique<engine::Scene>();
        scene->MakeCurrent();
        scene->SetClock(&clock);
        scene->SetService<engine::PlainStore>(plain.get());
        scene->SetService<engine::SecureStore>(secure.get());
        scene->SetService<Korvel::ISaveBlob>(&blob);
        scene->SetService<engine::IAnalytics>(&analytics);
        auto scope = scene->Construct();
        currencies =
            &scene->CreateObject("CurrencyManager").AddComponent<Korvel::system::Currency::CurrencyManager>();
        // The construction scope is still open here, as it lasts until the end of Launch.
        currencies->data = TestCurrencies();
    }
    void Restart(double secondsLater) {
        plain->Flush();
        secure->Flush();
        clock.Advance(secondsLater);
        Launch();
    }
    /// The campaign's saved place (stage and level from 1), as the locks read it.
    void Campaign(int stage, int level) {
        // Places count from 0 in the store and in the scene's statics: stage 2, level 3 is saved
        // as 1 and 2. Setting both lets the running scene see the place without a restart.
        secure->SetInt("IndexStage", stage - 1);
        secure->SetInt("indexLvl", level - 1);
        LevelManagerStatics& place = scene->Statics<LevelManagerStatics>();
        place._IndexStage = stage - 1;
        place._Indexlvl = level - 1;
        place.fresh = true;
    }
    BigDouble Balance(Korvel::SpecialData::NameCurrency kind) { return currencies->CountCurrency(int(kind)); }
    void SetBalance(Korvel::SpecialData::NameCurrency kind, double amount) {
        auto* currency = currencies->GetCurrency(int(kind));
        // The whole balance is spent before the new amount is added, so going from 30 to 100 uses
        // 30 and then adds 100.
        currency->UseCurrency(currency->nowCount(), "", "");
        currency->AddCurrency(BigDouble(amount), "", "");
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) scene->Step(engine::Time::FixedDeltaTime);
    }

    // Declared first so that the folder on disk outlasts the stores opened in it.
    TempFolder dir;
    std::optional<engine::DataFolder> folder;
    std::unique_ptr<engine::PlainStore> plain;
    std::unique_ptr<engine::SecureStore> secure;
    FakeSaveBlob blob;
    RemoteAnalytics analytics;
    engine::FakeClock clock;
    std::unique_ptr<engine::Scene> scene;
    // Owned by the scene and replaced by each Launch, so a copy of this pointer must not be kept
    // across Restart.
    Korvel::system::Currency::CurrencyManager* currencies = nullptr;
};
