#pragma once
// The forge screens over a real forge: the shipped catalogue, a tamper-resistant store in
// a temporary folder, the currency registry with test balances, the guide and the sale
// icons, and the screens built as the game builds them (page content and dialog layer).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "economy/currency/CurrencyTestSupport.h"
#include "economy/reward/GlobalRewardShower.h"
#include "economy/timer/TimerFunc.h"
#include "forge/catalogue/EquipmentCatalogue.h"
#include "forge/craft/AutoCraft.h"
#include "forge/craft/SystemCraft.h"
#include "forge/ui/SystemCraftUi.h"
#include "frame/GameStartup.h"
#include "frame/Guide.h"
#include "frame/kit/UiKit.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/TempFolder.h"

namespace forge_ui_test {

using Item = ItemCategoryData::Item;
using Stage = ItemCategoryData::Stage;
using Type = LevelItemDataType;

inline std::filesystem::path SourceDir() { return std::getenv("FORGE_SOURCE_DIR"); }

inline UiTheme LoadTheme() {
    std::string error;
    std::optional<UiTheme> theme = UiTheme::Load(SourceDir() / "assets" / "style.json", error);
    EXPECT_TRUE(theme) << error;
    return theme.value_or(UiTheme{});
}

class ForgeScreenFixture : public ::testing::Test {
protected:
    ForgeScreenFixture() : folder(engine::DataFolder::Open(dir.Path())), kit(LoadTheme(), nullptr, {}) {
        engine::ContentReader reader(SourceDir() / "assets" / "data");
        catalogue = EquipmentCatalogue::Load(reader);
        EXPECT_TRUE(catalogue) << reader.Report();
        std::string error;
        EXPECT_TRUE(animations.LoadDirectory(SourceDir() / "assets" / "anim", error)) << error;
        engine::StoreKey key{};
        key.fill(5);
        secure = engine::SecureStore::Open(*folder, key);
        catalogue->AttachStore(secure.get());
        scene.MakeCurrent();
        scene.SetClock(&clock);
        scene.SetService<Korvel::ISaveBlob>(&blob);
        scene.SetService<engine::IAnalytics>(&analytics);
        scene.SetService<engine::SecureStore>(secure.get());
        scene.SetService<UiKit>(&kit);
        scene.SetService<engine::AnimationLibrary>(&animations);
        // Arrows told apart by name (no atlas here).
        Config& config = scene.Statics<GameStartup>().config;
        config.arrowUp.name = "arrow_up";
        config.arrowDown.name = "arrow_down";
        config.trueColor = kit.theme().Color("good");
        config.falseColor = kit.theme().Color("bad");
    }

    void SetUp() override {
        {
            auto scope = scene.Construct();
            scene.CreateObject("CurrencyManager")
                .AddComponent<Korvel::system::Currency::CurrencyManager>()
                .data = TestCurrencies();
            canvas = &scene.CreateObject("Canvas");
            canvas->AddComponent<engine::Canvas>();
            engine::GameObject& page = kit.MakeRect(*canvas, "ForgePage",
                                                    {kit.theme().Size("referenceWidth"), kit.theme().Size("forgeHeight")});
            engine::GameObject& dialogs = kit.MakeRect(*canvas, "ForgeDialogs", {0, 0});
            UiKit::Fill(dialogs);
            screen = &SystemCraftUi::Build(page, dialogs, kit);
            ::RewardShower::Build(*canvas, kit);
            Guide::Build(*canvas, kit);

            timer = &scene.CreateObject("ForgeUpgradeTimer").AddComponent<Korvel::Tool::Timer::TimerFunc>();
            engine::GameObject& object = scene.CreateObject("Forge");
            autoCraft = &object.AddComponent<AutoCraft>();
            autoCraft->lvlNeedsCountMake = {{1, 1}, {1, 1}, {9, 9}};
            forge = &object.AddComponent<SystemCraft>();
            forge->catalogue = catalogue.get();
            forge->timerFunc = timer;
            forge->autoCraft = autoCraft;
            forge->startInventory = {Make(Stage::Stage_01, Type::Gun, "Starter_Gun"),
                                     Make(Stage::Stage_01, Type::Body, "Starter_Body")};
        }
        scene.Step(0);
    }

    /// An item of a part, rebuilt from its category at `lvl`.
    Item Make(Stage stage, Type part, const std::string& partName, int lvl = 1) const {
        Item item;
        item.stage = stage;
        item.part = part;
        item.lvl = lvl;
        const ItemCategoryData* category = catalogue->Era(stage)->Category(part);
        for (size_t i = 0; i < category->parts.size(); ++i)
            if (category->parts[i]->name == partName) item.indexItem = static_cast<int32_t>(i);
        EXPECT_GE(item.indexItem, 0) << partName;
        item.item = category->GetItemPartByIndex(item.indexItem);
        item.isDamage = category->isDamage;
        item.isHp = category->isHp;
        category->UpdateValue(item);
        return item;
    }

    void Run(double seconds) {
        const double end = scene.time().time + seconds;
        while (scene.time().time < end - 1e-6) scene.Step(engine::Time::FixedDeltaTime);
    }
    void Balance(Korvel::SpecialData::NameCurrency kind, double amount) {
        auto* currencies = Korvel::system::Currency::CurrencyManager::Instance();
        const BigDouble now = currencies->GetCurrency(static_cast<int>(kind))->nowCount();
        currencies->AddCurrency(static_cast<int>(kind), BigDouble(amount) - now, "", "");
    }

    engine::GameObject& Find(const std::string& path) {
        engine::GameObject* object = canvas->Find(path);
        EXPECT_TRUE(object) << path;
        static engine::GameObject* none = nullptr;
        return object ? *object : *none;
    }
    std::string TextAt(const std::string& path) {
        engine::GameObject* object = canvas->Find(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        EXPECT_TRUE(text) << path;
        return text ? text->text() : std::string();
    }
    bool Shown(const std::string& path) {
        engine::GameObject* object = canvas->Find(path);
        EXPECT_TRUE(object) << path;
        return object && object->activeInHierarchy();
    }
    void Press(const std::string& path) {
        engine::GameObject* object = canvas->Find(path);
        auto* button = object ? object->GetComponent<engine::Button>() : nullptr;
        ASSERT_TRUE(button) << path;
        ASSERT_TRUE(object->activeInHierarchy()) << path << " is not on screen";
        ASSERT_TRUE(button->IsInteractable()) << path << " is not usable";
        button->onClick.Invoke();
    }

    TempFolder dir;
    std::optional<engine::DataFolder> folder;
    UiKit kit;
    std::unique_ptr<EquipmentCatalogue> catalogue;
    engine::AnimationLibrary animations;
    std::unique_ptr<engine::SecureStore> secure;
    engine::FakeClock clock;
    FakeBlob blob;
    RecordingAnalytics analytics;
    engine::Scene scene;
    engine::GameObject* canvas = nullptr;
    SystemCraftUi* screen = nullptr;
    Korvel::Tool::Timer::TimerFunc* timer = nullptr;
    AutoCraft* autoCraft = nullptr;
    SystemCraft* forge = nullptr;
};

}  // namespace forge_ui_test
