#pragma once
// One device with the forge on it: both stores in a temporary folder, the shipped
// equipment catalogue, the currency registry with the test balances, a canvas with the
// coin bar, the sale icons and the guide, and the forge with its auto mode and its timer.
// Launch builds the scene anew over the same stores (a restart); what the screens would
// be told is recorded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "economy/currency/CurrencyTestSupport.h"
#include "economy/reward/CurrencyShowerController.h"
#include "economy/reward/GlobalRewardShower.h"
#include "economy/timer/TimerFunc.h"
#include "forge/catalogue/EquipmentCatalogue.h"
#include "forge/craft/AutoCraft.h"
#include "forge/craft/SystemCraft.h"
#include "frame/GameManager.h"
#include "frame/Guide.h"
#include "frame/kit/UiKit.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

namespace forge_test {

using Item = ItemCategoryData::Item;
using Stage = ItemCategoryData::Stage;
using Type = LevelItemDataType;
using Kind = Korvel::SpecialData::NameCurrency;
using Korvel::system::Currency::CurrencyManager;

inline std::filesystem::path SourceDir() { return std::getenv("FORGE_SOURCE_DIR"); }

inline UiTheme LoadTheme() {
    std::string error;
    std::optional<UiTheme> theme = UiTheme::Load(SourceDir() / "assets" / "style.json", error);
    EXPECT_TRUE(theme) << error;
    return theme.value_or(UiTheme{});
}

class ForgeFixture : public ::testing::Test {
protected:
    ForgeFixture() : folder(engine::DataFolder::Open(dir.Path())), kit(LoadTheme(), nullptr, {}) {
        engine::ContentReader reader(SourceDir() / "assets" / "data");
        catalogue = EquipmentCatalogue::Load(reader);
        EXPECT_TRUE(catalogue) << reader.Report();
        std::string error;
        EXPECT_TRUE(animations.LoadDirectory(SourceDir() / "assets" / "anim", error)) << error;
        OpenStore();
    }
    ~ForgeFixture() override { scene.reset(); }
    void SetUp() override { Launch(); }

    void OpenStore() {
        engine::StoreKey key{};
        key.fill(3);
        secure.reset();
        secure = engine::SecureStore::Open(*folder, key);
        catalogue->AttachStore(secure.get());
    }

    /// A new scene over the same stores; `seed` fixes the draws.
    void Launch(uint64_t seed = 1) {
        scene.reset();
        scene = std::make_unique<engine::Scene>();
        scene->MakeCurrent();
        scene->SetClock(&clock);
        scene->random().Seed(seed);
        scene->SetService<Korvel::ISaveBlob>(&blob);
        scene->SetService<engine::IAnalytics>(&analytics);
        scene->SetService<engine::SecureStore>(secure.get());
        scene->SetService<UiKit>(&kit);
        scene->SetService<engine::AnimationLibrary>(&animations);
        events.clear();
        {
            auto scope = scene->Construct();
            scene->CreateObject("CurrencyManager").AddComponent<CurrencyManager>().data = TestCurrencies();
            engine::GameObject& canvas = scene->CreateObject("Canvas");
            canvas.AddComponent<engine::Canvas>();
            bar = &Korvel::system::Currency::CurrencyShowerController::Build(canvas, kit, Kind::Coin);
            shower = &::RewardShower::Build(canvas, kit);
            guide = &Guide::Build(canvas, kit);

            engine::GameObject& object = scene->CreateObject("Forge");
            timer = &scene->CreateObject("ForgeUpgradeTimer").AddComponent<Korvel::Tool::Timer::TimerFunc>();
            autoCraft = &object.AddComponent<AutoCraft>();
            autoCraft->lvlNeedsCountMake = {{1, 1}, {1, 1}, {1, 1}, {9, 9}};
            forge = &object.AddComponent<SystemCraft>();
            forge->catalogue = catalogue.get();
            forge->timerFunc = timer;
            forge->autoCraft = autoCraft;
            forge->startInventory = {Starter(Type::Gun, "Starter_Gun"), Starter(Type::Body, "Starter_Body")};
            Record();
            // The game frame: it runs the save pipeline on pause, focus loss and quit.
            scene->CreateObject("GameManager").AddComponent<GameManager>();
        }
        scene->Step(0);
    }

    /// Saves as the game frame does on quit, writes the stores, and launches again.
    void Restart(uint64_t seed = 1) {
        forge->Save();
        ASSERT_TRUE(secure->Flush());
        OpenStore();
        Launch(seed);
    }

    /// Steps physics and frames for `seconds` of game time.
    void Run(double seconds) {
        const double end = scene->time().time + seconds;
        while (scene->time().time < end - 1e-6) scene->Step(engine::Time::FixedDeltaTime);
    }

    /// A Stage_01 item of the part named, at level `lvl`.
    Item Starter(Type part, const std::string& partName, int lvl = 1) const { return Make(Stage::Stage_01, part, partName, lvl); }
    Item Make(Stage stage, Type part, const std::string& partName, int lvl = 1) const {
        Item item;
        item.stage = stage;
        item.part = part;
        item.lvl = lvl;
        const ItemCategoryData* category = catalogue->Era(stage)->Category(part);
        for (size_t i = 0; i < category->parts.size(); ++i)
            if (category->parts[i]->name == partName) item.indexItem = static_cast<int32_t>(i);
        item.item = category->GetItemPartByIndex(item.indexItem);
        item.isDamage = category->isDamage;
        item.isHp = category->isHp;
        category->UpdateValue(item);
        return item;
    }
    /// The first forgeable part of a slot.
    Item Forged(Stage stage, Type part, int lvl = 1) const {
        const ItemCategoryData* category = catalogue->Era(stage)->Category(part);
        for (const ItemPart* p : category->parts)
            if (!p->first) return Make(stage, part, p->name, lvl);
        return {};
    }

    BigDouble Balance(Kind kind) const { return CurrencyManager::Instance()->CountCurrency(static_cast<int>(kind)); }
    void SetBalance(Kind kind, double value) {
        CurrencyManager* m = CurrencyManager::Instance();
        m->UseCurrency(static_cast<int>(kind), m->CountCurrency(static_cast<int>(kind)), "", "");
        m->AddCurrency(static_cast<int>(kind), BigDouble(value), "", "");
    }
    /// The texts of the guide bubbles on show.
    std::vector<std::string> Bubbles() const {
        std::vector<std::string> texts;
        for (GuideController* b : guide->gameObject().GetComponentsInChildren<GuideController>(true))
            if (b->GetState())
                for (engine::Text* t : b->gameObject().GetComponentsInChildren<engine::Text>(true)) texts.push_back(t->text());
        return texts;
    }
    int Count(const std::string& event) const { return static_cast<int>(std::count(events.begin(), events.end(), event)); }

    TempFolder dir;
    std::optional<engine::DataFolder> folder;
    std::unique_ptr<engine::SecureStore> secure;
    std::unique_ptr<EquipmentCatalogue> catalogue;
    FakeBlob blob;
    RecordingAnalytics analytics;
    engine::FakeClock clock;
    UiKit kit;
    engine::AnimationLibrary animations;
    std::unique_ptr<engine::Scene> scene;

    Korvel::system::Currency::CurrencyShowerController* bar = nullptr;
    ::RewardShower* shower = nullptr;
    Guide* guide = nullptr;
    Korvel::Tool::Timer::TimerFunc* timer = nullptr;
    AutoCraft* autoCraft = nullptr;
    SystemCraft* forge = nullptr;

    /// What the screens were told, in order: "Refresh", "ShowCashInventory", "Offer",
    /// "Power", "ChangePower", "Panel", "Panel+" (with animation), "Crafting".
    std::vector<std::string> events;
    /// The last offer: whether a slot item was equipped, and the new item.
    bool offeredOverEquipped = false;
    Item offered;
    BigDouble changeNow, changeBefore;

private:
    void Record() {
        SystemCraft::Screen& ui = forge->ui;
        ui.Refresh.Add([this] { events.push_back("Refresh"); });
        ui.ShowCashInventory.Add([this] {
            events.push_back("ShowCashInventory");
            // What the forge screen does after drawing the queue.
            if (!(autoCraft->active && forge->CanSellAllCashInventory())) forge->ShowRepititiveITem();
        });
        ui.ShowRepititveItem.Add([this](const Item* equiped, const Item& item) {
            events.push_back("Offer");
            offeredOverEquipped = equiped != nullptr;
            offered = item;
        });
        ui.ShowPower.Add([this](BigDouble) { events.push_back("Power"); });
        ui.ShowChangePower.Add([this](BigDouble now, BigDouble before) {
            events.push_back("ChangePower");
            changeNow = now;
            changeBefore = before;
        });
        ui.ShowUpgradePanel.Add([this](bool animation) { events.push_back(animation ? "Panel+" : "Panel"); });
        ui.Crafting.Add([this] { events.push_back("Crafting"); });
        ui.craftButtonPosition = [] { return engine::Vec3{540, 300, 0}; };
        ui.anvilPosition = [] { return engine::Vec2{540, 900}; };
    }
};

}  // namespace forge_test
