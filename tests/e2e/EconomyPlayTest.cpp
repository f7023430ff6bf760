#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "GameFixture.h"
#include "economy/currency/CurrencyManager.h"
#include "economy/mission/DailyMission.h"
#include "economy/spiner/Spiner.h"
#include "forge/craft/SystemCraft.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Image.h"
#include "platform/ui/Text.h"

namespace {

using Kind = Korvel::SpecialData::NameCurrency;

class EconomyPlay : public GameFixture {
protected:
    template <class T>
    T& Find() {
        T* found = scene().FindObjectOfType<T>(true);
        EXPECT_NE(found, nullptr);
        return *found;
    }
    /// The forged item offered over the screen: sold, or worn when its slot is empty.
    bool CloseOffer() {
        const std::string window = "Canvas/ForgeDialogs/SellEquipItem/Window/";
        engine::GameObject* sell = scene().FindObject(window + "Sell");
        const bool tapped = Tap(window + (sell && sell->activeInHierarchy() ? "Sell" : "Equip"));
        Seconds(1);
        return tapped;
    }
};

// The missions count what the game really does: the battle's kills and the forge's crafts.
TEST_F(EconomyPlay, MissionsCountTheBattlesKillsAndTheForgesCrafts) {
    DailyMission& missions = Find<DailyMission>();
    ASSERT_FALSE(missions.missionSelected.empty()) << "a new game has today's missions";
    missions.missionSelected = {{"Defeat_Enemy", "", 0, 1000}, {"Craft_Item", "", 0, 2}};
    Seconds(20);
    EXPECT_GT(missions.missionSelected.front().now, 0) << "kills count";
    missions.missionSelected.erase(missions.missionSelected.begin());
    Find<SystemCraft>().Craft();
    Seconds(2);
    EXPECT_EQ(missions.missionSelected.front().now, 1) << "a craft counts";
}

}  // namespace

namespace {

// A day of the economy on the game's own clock: every hammer spent, the game closed for ten
// hours, the away panel on return, its collect, a strike, a spin and a mission claimed.
TEST_F(EconomyPlay, TenHoursAwayRefillTheHammersAndTheWheelAndMissionsPay) {
    using Korvel::system::Currency::CurrencyManager;
    auto balance = [](Kind kind) {
        return CurrencyManager::Instance()->CountCurrency(static_cast<int>(kind));
    };
    Seconds(3.5);
    SystemCraft* forge = &Find<SystemCraft>();
    for (int guard = 0; balance(Kind::Potk) > BigDouble(0) && guard < 100; ++guard) {
        forge->Craft();
        Seconds(1.6);
        if (!forge->cashInventory.empty()) forge->Sell();
    }
    ASSERT_EQ(balance(Kind::Potk), BigDouble(0));
    Seconds(0.5);

    Close();
    clock.Advance(10 * 3600);
    Boot();
    Frames(3);
    ASSERT_TRUE(scene().FindObject("Canvas")->Find("AwayPanel/Root")->activeSelf()) << "the away panel";
    const std::string first = scene()
                                  .FindObject("Canvas")
                                  ->Find("AwayPanel/Root/Dialog/Line0/Text")
                                  ->GetComponent<engine::Text>()
                                  ->text();
    EXPECT_NE(first.find("480"), std::string::npos) << first;
    ASSERT_TRUE(Tap("Canvas/AwayPanel/Root/Dialog/Collect"));
    Seconds(7);  // the flight of the collected icons
    EXPECT_FALSE(scene().FindObject("Canvas")->Find("AwayPanel/Root")->activeSelf());
    EXPECT_EQ(balance(Kind::Potk), BigDouble(480)) << "eight hours of hammers, capped";

    forge = &Find<SystemCraft>();
    forge->Craft();
    Seconds(2);
    EXPECT_EQ(balance(Kind::Potk), BigDouble(479));
    ASSERT_TRUE(CloseOffer());

    auto& wheel = Find<Korvel::system::Spiner::Spiner>();
    ASSERT_EQ(wheel.state, Korvel::system::Spiner::Spiner::State::Ready);
    ASSERT_TRUE(Tap("Canvas/MainMenu/Rail/Spiner"));
    Frames(2);
    ASSERT_TRUE(Tap("Canvas/SpinerPanel/Spiner/Dialog/Spin"));
    Seconds(wheel.time + 2);
    EXPECT_EQ(wheel.state, Korvel::system::Spiner::Spiner::State::SeeFree);
    ASSERT_TRUE(Tap("Canvas/SpinerPanel/Spiner/Dialog/Close"));

    DailyMission& missions = Find<DailyMission>();
    ASSERT_FALSE(missions.missionSelected.empty());
    missions.missionSelected.front().now = missions.missionSelected.front().capecity - 1;
    missions.missionSelected.front().name = "Craft_Item";
    forge->Craft();
    Seconds(2);
    ASSERT_TRUE(missions.readyReward);
    ASSERT_TRUE(CloseOffer());
    const std::string before = missions.doneCount();
    const BigDouble hammers = balance(Kind::Potk);
    ASSERT_TRUE(Tap("Canvas/MainMenu/Main/Economy/MissionWidget/Ready/Claim"));
    Seconds(7);
    EXPECT_NE(missions.doneCount(), before);
    EXPECT_NE(balance(Kind::Potk), hammers);
}

TEST_F(EconomyPlay, AShortAbsenceShowsNoAwayPanel) {
    Seconds(3.5);
    Close();
    clock.Advance(60);
    Boot();
    Frames(3);
    EXPECT_FALSE(scene().FindObject("Canvas")->Find("AwayPanel/Root")->activeSelf());
}

}  // namespace

namespace {

// The away panel drawn at 1080 x 1920 by the off-screen renderer; with FORGE_SCREENSHOTS
// set the frame is also kept in that folder to be looked at.
class EconomyScreens : public EconomyPlay {
protected:
    void Configure(engine::AppOptions& options) override {
        options.width = 1080;
        options.height = 1920;
        options.screenshot = (data / "unused.png").string();
    }
    std::string Shot(const std::string& name) {
        const char* keep = std::getenv("FORGE_SCREENSHOTS");
        const std::string path =
            keep ? (std::filesystem::path(keep) / name).string() : (data / name).string();
        host->ScreenshotNextFrame(path);
        Frames(1);
        return path;
    }
};

TEST_F(EconomyScreens, TheAwayPanelDrawsOverTheGame) {
    Seconds(3.5);
    Close();
    clock.Advance(10 * 3600);
    Boot();
    Frames(3);
    ASSERT_TRUE(scene().FindObject("Canvas")->Find("AwayPanel/Root")->activeSelf());
    const auto image = engine::Image::LoadPng(Shot("away-panel.png"));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width(), 1080);
    // The dialog's own colour beside its title, over the dimmed game.
    const engine::Rgba8 middle = image->Pixel(150, 700);
    EXPECT_LE(std::abs(middle.r - 0x3B) + std::abs(middle.g - 0x2F) + std::abs(middle.b - 0x2A), 30);
}

}  // namespace
