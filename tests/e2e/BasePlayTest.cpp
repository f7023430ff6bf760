#include <gtest/gtest.h>

#include "battle/Characater.h"
#include "battle/FriendManager.h"
#include "battle/GamePlayController.h"
#include "battle/campaign/LevelManager.h"
#include "e2e/GameFixture.h"
#include "economy/currency/CurrencyManager.h"
#include "forge/craft/SystemCraft.h"
#include "frame/HudController.h"
#include "platform/core/GameObject.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Text.h"

namespace {

constexpr const char* kBase = "Canvas/MainMenu/Main/UpgradePage/Root/Content/Base/";

// The upgrade page played through its buttons: the base's buildings and the dungeons.
class BasePlayTest : public GameFixture {
protected:
    LevelManager& campaign() { return *scene().FindObjectOfType<LevelManager>(); }
    GamePlayController& battle() { return *scene().FindObjectOfType<GamePlayController>(); }
    engine::SecureStore& secure() { return *scene().Service<engine::SecureStore>(); }
    BigDouble Balance(const std::string& name) {
        return Korvel::system::Currency::CurrencyManager::Instance()->CountCurrency(name);
    }
    bool Active(const std::string& path) {
        const engine::GameObject* object = scene().FindObject(path);
        return object && object->activeInHierarchy();
    }
    // Forges for a while with granted hammers, wearing every better item, as a player who
    // comes to the dungeon armed.
    void Arm() {
        SystemCraft* forge = scene().FindObjectOfType<SystemCraft>(true);
        ASSERT_NE(forge, nullptr);
        Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency(std::string("Potk"), 60, "", "");
        const std::string offer = "Canvas/ForgeDialogs/SellEquipItem";
        for (int step = 0; step < 40; ++step) {
            while (Active(offer) && !forge->cashInventory.empty())
                ASSERT_TRUE(Tap(
                    offer + (forge->Beats(forge->cashInventory.front()) ? "/Window/Equip" : "/Window/Sell")));
            if (step < 30 && !forge->crafting()) forge->Craft();
            Seconds(2);
        }
        ASSERT_FALSE(Active(offer));
    }
    // The furthest place reached moves there too: the locks test it, and the battles fought
    // while arming may have gone further.
    void MoveCampaign(int stage, int level) {
        engine::SecureStore* store = scene().Service<engine::SecureStore>();
        store->SetInt(LevelManager::FurthestStageKey, stage - 1);
        store->SetInt(LevelManager::FurthestLevelKey, level - 1);
        campaign().indexStage(stage - 1);
        campaign().indexLvl(level - 1);
        campaign().StartGame();
        Frames(2);
    }
};

TEST_F(BasePlayTest, AWonDungeonLevelSpendsAKeyPaysItsRewardsAndTheCampaignGoesOn) {
    Arm();
    MoveCampaign(1, 4);
    const BigDouble keys = Balance("Key_01"), coins = Balance("Coin"), tools = Balance("Upgrade");
    ASSERT_GE(keys, BigDouble(1.0));
    ASSERT_TRUE(Tap("Canvas/MainMenu/Footer/Upgrade"));
    ASSERT_TRUE(Tap(std::string(kBase) + "Gate"));
    ASSERT_TRUE(Tap("Canvas/DungeonList/Root/Dialog/Row0/Open"));
    ASSERT_TRUE(Tap("Canvas/DungeonDetail/Root/Dialog/Enter"));
    Frames(2);
    ASSERT_TRUE(battle().Event());
    EXPECT_TRUE(Active("Canvas/MainMenu/CancellingPanel"));
    EXPECT_EQ(Balance("Key_01"), keys);  // entering spends nothing
    // The HUD shows what the level pays in coins, and its kills add nothing to it.
    const engine::Text* money = scene().FindObjectOfType<HudController>(true)->money_txt.get();
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->text(), "60");

    for (int second = 0; second < 180 && battle().IsPlaying; ++second) Seconds(1);
    ASSERT_FALSE(battle().IsPlaying);
    EXPECT_EQ(money->text(), "60");
    Seconds(8);  // the reward icons land
    ASSERT_TRUE(Active("Canvas/DungeonList/Root"));
    ASSERT_FALSE(Active("Canvas/DungeonDetail/Root")) << "the hero lost the first dungeon level";
    EXPECT_EQ(Balance("Key_01"), keys - BigDouble(1.0));
    // Coins also come from the forge's sales and the campaign's kills still flying to the
    // bar; the tools have no other source.
    EXPECT_GE(Balance("Coin"), coins + BigDouble(60.0));
    EXPECT_EQ(Balance("Upgrade"), tools + BigDouble(10.0));
    EXPECT_EQ(secure().GetInt("DoungenIndexLevel_Doungen_Forest", -1), 1);

    // Closing the list returns to the upgrade page and the campaign's level, where it was.
    ASSERT_TRUE(Tap("Canvas/DungeonList/Root/Dialog/Close"));
    Frames(2);
    EXPECT_FALSE(battle().Event());
    EXPECT_TRUE(battle().IsPlaying);
    EXPECT_EQ(campaign().indexStage(), 0);
    EXPECT_EQ(campaign().indexLvl(), 3);
    EXPECT_TRUE(Active("Canvas/MainMenu/Main/UpgradePage/Root"));
}

TEST_F(BasePlayTest, AProducerFillsWhileTheGameIsClosedAndATapCollectsIt) {
    MoveCampaign(1, 3);
    Restart();
    clock.Advance(2 * 3600 + 30);  // two hours away: the mint makes 60 an hour
    Restart();
    EXPECT_EQ(secure().GetInt("NowValueFactory_Coin", -1), 120);
    EXPECT_TRUE(Active(std::string(kBase) + "Factory_Coin/Ready") ||
                !Active("Canvas/MainMenu/Main/UpgradePage/Root"));
    const BigDouble coins = Balance("Coin");
    ASSERT_TRUE(Tap("Canvas/MainMenu/Footer/Upgrade"));
    EXPECT_TRUE(Active(std::string(kBase) + "Factory_Coin/Ready"));
    ASSERT_TRUE(Tap(std::string(kBase) + "Factory_Coin"));
    EXPECT_EQ(secure().GetInt("NowValueFactory_Coin", -1), 0);
    EXPECT_FALSE(Active("Canvas/BuildingPage/Root"));  // a collection, not the page
    Seconds(6);                                        // the coins fly to the bar
    EXPECT_GE(Balance("Coin"), coins + BigDouble(120.0));
    EXPECT_FALSE(Active(std::string(kBase) + "Factory_Coin/Ready"));

    ASSERT_TRUE(Tap(std::string(kBase) + "Factory_Coin"));  // empty now: its page
    EXPECT_TRUE(Active("Canvas/BuildingPage/Root"));
}

TEST_F(BasePlayTest, TheMergeFeatureOpensByDefaultAtItsPlaceAndRaisesTheHero) {
    Arm();
    MoveCampaign(1, 4);
    ASSERT_TRUE(Tap("Canvas/MainMenu/Footer/MainMenu"));
    ASSERT_TRUE(Tap("Canvas/MainMenu/Footer/Merge"));
    EXPECT_FALSE(Active("Canvas/MergePanel/Root"));  // a level short of its place: the locked bubble
    EXPECT_TRUE(Active("Canvas/MainMenu/Footer/Merge/Lock"));
    MoveCampaign(1, 5);
    ASSERT_TRUE(Tap("Canvas/MainMenu/Footer/Card"));  // any page change shows the lock as it stands
    EXPECT_FALSE(Active("Canvas/MainMenu/Footer/Merge/Lock"));
    EXPECT_TRUE(Active("Canvas/MainMenu/Footer/Merge/New"));
    ASSERT_TRUE(Tap("Canvas/MainMenu/Footer/MainMenu"));
    ASSERT_TRUE(Tap("Canvas/MainMenu/Footer/Merge"));
    ASSERT_TRUE(Active("Canvas/MergePanel/Root"));
    EXPECT_FALSE(Active("Canvas/MainMenu/Footer/Merge/New"));  // seen
    EXPECT_EQ(scene().Service<engine::PlainStore>()->GetInt("MergeOpen", 0), 1);

    Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency(std::string("Coin"), 1000, "", "");
    Frames(1);
    const Characater* hero = scene().FindObjectOfType<FriendManager>()->character.get();
    ASSERT_NE(hero, nullptr);
    const double before = hero->maxHp().ToDouble();
    ASSERT_TRUE(Tap("Canvas/MergePanel/Root/Dialog/Upgrade"));
    Frames(2);
    hero = scene().FindObjectOfType<FriendManager>()->character.get();
    EXPECT_NEAR(hero->maxHp().ToDouble(), before * 1.1, before * 1e-6);
}

}  // namespace
