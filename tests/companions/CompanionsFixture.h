#pragma once
// One device with the companions on it: both stores in a temporary folder, a save blob,
// the currency registry (every kind starts at 10 x its number: 90 books, 100 eggs) and a
// power manager and pet manager over small tables made here. Launch builds the scene anew
// over the same stores (a restart).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "companions/PetManager.h"
#include "companions/PowerUpManager.h"
#include "economy/currency/CurrencyTestSupport.h"
#include "frame/SavePipeline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "support/TempFolder.h"

namespace companions_test {

using Kind = Korvel::SpecialData::NameCurrency;
using Currency = Korvel::system::Currency::CurrencyNeeded;

/// A power of the tables below: a PWDamage effect with a 0.5 s running state.
inline PowerUpData Power(const std::string& name, float coolDown = 5) {
    PowerUpData data;
    data.assetName = name;
    data._icon = "power";
    data._coolDown = coolDown;
    data._startDelay = 2;
    data._hp = {BigDouble(10.0), BigDouble(5.0)};
    data._damage = {BigDouble(2.0), BigDouble(1.0)};
    return data;
}

/// Two rows: "A" (weights 100, 0) with powers a1 and a2, "B" (0, 100) with b1; level 1
/// draws only B. Three summons raise the summon level; a batch is five.
inline PowerUpContent Powers() {
    PowerUpContent c;
    c.powers = {Power("a1"), Power("a2"), Power("b1")};
    c.probilities = {{"A", {0, 1}, {100, 0}}, {"B", {2}, {0, 100}}};
    c._needLvl = {2, 3, 5};
    c._needLvlProbilities = {3, 10};
    c._unlockedPowers = {{1, 1}, {1, 1}, {2, 5}};
    c.backColors = std::vector<engine::Color>(6, engine::Color::White());
    c._priceSummon = Currency(Kind::Book, BigDouble(10.0));
    c._countSummon = 5;
    return c;
}

inline PetContent Pets() {
    PetContent c;
    PetData row;
    row._pets.resize(2);
    row._pets[0].name = "Pet_Cat";
    row._pets[1].name = "Pet_Fox";
    row.probilites = {1};
    row.abilities = {{"", ItemCategoryData::Ability::Damage, {1, 5}},
                     {"", ItemCategoryData::Ability::Health, {10, 20}},
                     {"", ItemCategoryData::Ability::Lifesteal, {2, 3}}};
    row.abilityCount = 3;
    row._hpMin = row._hpMax = BigDouble(50.0);
    row._damageMin = BigDouble(5.0);
    row._damageMax = BigDouble(9.0);
    c.probilities = {row};
    c._needLvl = {1};
    c._needLvlProbilities = {4};
    c._unlockedPowers = {{1, 1}, {1, 1}, {1, 1}};
    c.backColors = std::vector<engine::Color>(6, engine::Color::White());
    c._priceSummon = Currency(Kind::Egg, BigDouble(1.0));
    return c;
}

class CompanionsFixture : public ::testing::Test {
protected:
    CompanionsFixture() : folder(engine::DataFolder::Open(dir.Path())) {
        engine::StoreKey key{};
        key.fill(5);
        secure = engine::SecureStore::Open(*folder, key);
        plain = engine::PlainStore::Open(*folder);
    }
    ~CompanionsFixture() override { scene.reset(); }
    void SetUp() override { Started(); }

    void Launch(uint64_t seed = 1) {
        scene.reset();
        scene = std::make_unique<engine::Scene>();
        scene->MakeCurrent();
        scene->random().Seed(seed);
        scene->SetService<Korvel::ISaveBlob>(&blob);
        scene->SetService<engine::IAnalytics>(&analytics);
        scene->SetService<engine::SecureStore>(secure.get());
        scene->SetService<engine::PlainStore>(plain.get());
        auto scope = scene->Construct();
        auto& currencies =
            scene->CreateObject("CurrencyManager").AddComponent<Korvel::system::Currency::CurrencyManager>();
        currencies.data = TestCurrencies();
        engine::GameObject& object = scene->CreateObject("PowerUpManager");
        powers = &object.AddComponent<PowerUpManager>();
        powers->SetContent(powerContent);
        powers->chekUnlock = [this](Vector2Int place) {
            return place.x <= reached.x && place.y <= reached.y;
        };
        powers->refreshHero = [this] { ++heroRefreshes; };
        pets = &scene->CreateObject("PetManager").AddComponent<PetManager>();
        pets->SetContent(petContent);
    }
    /// Launched and first active (the managers have loaded).
    void Started(uint64_t seed = 1) {
        Launch(seed);
        Steps(1);
    }
    /// A save point: every section writes into the stores and the blob.
    void SavePoint() { SavePipeline::Of(*scene).Save(*scene, true); }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) scene->Step(engine::Time::FixedDeltaTime);
    }
    BigDouble Balance(Kind kind) const { return Currency(kind, BigDouble(0.0)).nowValue(); }
    PowerUpManager::PW& pw(const std::string& name) { return *powers->Find(name); }

    TempFolder dir;
    std::optional<engine::DataFolder> folder;
    std::unique_ptr<engine::SecureStore> secure;
    std::unique_ptr<engine::PlainStore> plain;
    FakeBlob blob;
    RecordingAnalytics analytics;
    PowerUpContent powerContent = Powers();
    PetContent petContent = Pets();
    std::unique_ptr<engine::Scene> scene;
    PowerUpManager* powers = nullptr;
    PetManager* pets = nullptr;
    Vector2Int reached{1, 1};
    int heroRefreshes = 0;
};

}  // namespace companions_test
