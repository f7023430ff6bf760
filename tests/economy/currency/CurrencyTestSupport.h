/*
 * Gives currency tests a scene whose save blob and analytics live in memory, and a table of
 * currencies for the manager to load. Constructing the scene helper makes its scene current and
 * registers both services; a test then puts saved texts into the blob and calls MakeManager, which
 * hands the table to a new manager. Saved texts have to be in place before that call, because
 * tests read the loaded balances right after it.
 */
#pragma once
#include <map>
#include <string>
#include <vector>

#include "economy/currency/CurrencyManager.h"
#include "economy/currency/ICurrencyShower.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "support/FakeSaveBlob.h"

using FakeBlob = FakeSaveBlob;

// Records the resource events it is sent.
class RecordingAnalytics final : public engine::IAnalytics {
public:
    struct Resource {
        FlowType flow;
        std::string currency;
        float amount;
        std::string itemType, itemId;
    };
    void Initialize() override {}
    void ResourceEvent(FlowType flow, const std::string& currency, float amount, const std::string& itemType,
                       const std::string& itemId) override {
        resources.push_back({flow, currency, amount, itemType, itemId});
    }
    void AdEvent(AdAction, AdType, const std::string&, const std::string&) override {}
    void DesignEvent(const std::string&) override {}
    std::string RemoteConfig(const std::string&, const std::string& fallback) const override { return fallback; }
    bool RemoteConfigReady() const override { return false; }

    std::vector<Resource> resources;
};

// The eleven kinds with first balances of 10 x kind number; Coin (0) may not go negative,
// Upgrade (4) is capped at 100.
inline Korvel::system::Currency::CurrencyData TestCurrencies() {
    Korvel::system::Currency::CurrencyData data;
    for (int kind = 0; kind < Korvel::SpecialData::CurrencyCount; ++kind) {
        Korvel::system::Currency::Currency c;
        c.name = Korvel::SpecialData::CurrencyEnumName(static_cast<Korvel::SpecialData::NameCurrency>(kind));
        c.icon = c.name;
        // Coin therefore starts at 0 and Gem, kind 1, at 10; the damaged-balance and convertor
        // tests count on that 10.
        c.firstCount = 10.0 * kind;
        data.currencies.push_back(std::move(c));
    }
    // Rows were pushed in kind order, so the index here is the kind number.
    data.currencies[0].allowNegative = false;
    data.currencies[4].haveMax = true;
    data.currencies[4].max = 100;
    return data;
}

// A scene with a fake blob and analytics; MakeManager adds the registry.
class CurrencyScene {
public:
    CurrencyScene() {
        scene.MakeCurrent();
        scene.SetService<Korvel::ISaveBlob>(&blob);
        scene.SetService<engine::IAnalytics>(&analytics);
    }
    Korvel::system::Currency::CurrencyManager& MakeManager(
        Korvel::system::Currency::CurrencyData data = TestCurrencies()) {
        // The scope stays open until return, so the table is assigned while the manager is still
        // under construction.
        auto scope = scene.Construct();
        auto& manager = scene.CreateObject("CurrencyManager").AddComponent<Korvel::system::Currency::CurrencyManager>();
        manager.data = std::move(data);
        return manager;
    }

    // The scene is given the addresses of the blob and analytics. Declared before it, they are
    // destroyed after it.
    FakeBlob blob;
    RecordingAnalytics analytics;
    engine::Scene scene;
};
