#include <gtest/gtest.h>

#include <fstream>

#include "GameFixture.h"
#include "economy/currency/CurrencyManager.h"
#include "forge/craft/InventoryJson.h"
#include "forge/craft/SystemCraft.h"
#include "frame/GameManager.h"
#include "game/GameScriptCommands.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

using Kind = Korvel::SpecialData::NameCurrency;

constexpr const char* Anvil = "Canvas/MainMenu/Main/ForgePage/Content/Anvil";
constexpr const char* Equip = "Canvas/ForgeDialogs/SellEquipItem/Window/Equip";
constexpr const char* Sell = "Canvas/ForgeDialogs/SellEquipItem/Window/Sell";

class ForgePlay : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Played through the forge screens; a build without them has nothing to press.
        if (!scene().FindObject(Anvil)) GTEST_SKIP() << "no forge screen in the scene";
    }
    SystemCraft& forge() { return *scene().FindObjectOfType<SystemCraft>(true); }
    Korvel::system::Currency::CurrencyManager& currencies() {
        return *Korvel::system::Currency::CurrencyManager::Instance();
    }
    BigDouble Balance(Kind kind) { return currencies().CountCurrency(static_cast<int>(kind)); }
    // The battle behind the menu pays for its kills; held still, every coin is the forge's.
    void HoldTheBattle() {
        Seconds(0.5);
        GameManager::SetPlaying(false);
    }
    bool Active(const char* path) {
        engine::GameObject* object = scene().FindObject(path);
        return object && object->activeInHierarchy();
    }
};

// A hundred strikes of the anvil from a new save, each item decided on the compare panel:
// worn when it raises the hero's power (or fills an empty slot), sold otherwise; the worn
// item it replaces is sold. Hammers, coins, power and both saved lists must add up, and
// come back after a restart.
TEST_F(ForgePlay, AHundredStrikesKeepTheBetterItemsAndSellTheRest) {
    HoldTheBattle();
    currencies().AddCurrency(static_cast<int>(Kind::Potk), BigDouble(100), "", "");
    const BigDouble hammers = Balance(Kind::Potk);
    const BigDouble coins = Balance(Kind::Coin);
    double sold = 0;
    int equipped = 0;
    for (int strike = 0; strike < 100; ++strike) {
        ASSERT_TRUE(Tap(Anvil)) << "strike " << strike;
        Seconds(1.6);
        ASSERT_EQ(forge().cashInventory.size(), 1u) << "strike " << strike;
        while (!forge().cashInventory.empty()) {
            ASSERT_TRUE(Active(Equip)) << "no offer after strike " << strike;
            const SystemCraft::Item& offered = forge().cashInventory.front();
            const BigDouble before = forge().power;
            if (forge().Beats(offered)) {
                ASSERT_TRUE(Tap(Equip));
                EXPECT_GT(forge().power, before) << "strike " << strike;
                ++equipped;
            } else {
                sold += offered.price.ToDouble();
                ASSERT_TRUE(Tap(Sell)) << "strike " << strike;
            }
            Frames(2);
        }
        Seconds(0.8);
    }
    Seconds(6);  // the last coins land
    EXPECT_EQ(Balance(Kind::Potk), hammers - BigDouble(100));
    EXPECT_NEAR(Balance(Kind::Coin).ToDouble(), coins.ToDouble() + sold, 1e-6 * (coins.ToDouble() + sold));
    EXPECT_GE(equipped, 8);
    EXPECT_EQ(forge().playerInventory.size(), 8u);  // every slot filled
    EXPECT_EQ(forge().power, forge().PowerOf(forge().playerInventory));

    const std::string wearing = InventoryJson::Write(forge().playerInventory);
    const BigDouble power = forge().power, coinsNow = Balance(Kind::Coin);
    Restart();
    EXPECT_EQ(InventoryJson::Write(forge().playerInventory), wearing);
    EXPECT_TRUE(forge().cashInventory.empty());
    EXPECT_EQ(Balance(Kind::Coin), coinsNow);
    EXPECT_EQ(Balance(Kind::Potk), hammers - BigDouble(100));
    EXPECT_EQ(forge().PowerOf(forge().playerInventory), power);
}

// The same play from the command line: the shipped script, run by the game's script runner.
TEST_F(ForgePlay, TheForgePlayScriptRunsToItsEnd) {
    HoldTheBattle();
    std::string error;
    const auto script = engine::ScriptRunner::Load(std::filesystem::path(std::getenv("FORGE_SOURCE_DIR")) / "scripts" /
                                                       "plays" / "forge-hundred.txt",
                                                   error, GameScriptCommands());
    ASSERT_TRUE(script) << error;
    const BigDouble hammers = Balance(Kind::Potk);
    ASSERT_TRUE(script->Run(*host, scene(), error)) << error;
    EXPECT_EQ(Balance(Kind::Potk), hammers);  // a hundred granted, a hundred struck
    EXPECT_EQ(forge().playerInventory.size(), 8u);
    EXPECT_TRUE(forge().cashInventory.empty());
}

}  // namespace
