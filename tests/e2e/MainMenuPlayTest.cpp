// Plays the shell of the game as a new player would: every press goes through the UI's
// pointer routing at the button's place on screen, never through the handlers.
#include <filesystem>

#include "battle/campaign/LevelManager.h"
#include "frame/GameManager.h"
#include "frame/MainMenu.h"
#include "frame/SavePipeline.h"
#include "e2e/GameFixture.h"
#include "economy/currency/CurrencyManager.h"
#include "platform/core/GameObject.h"
#include "platform/store/DataFolder.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace {

using Korvel::SpecialData::NameCurrency;

constexpr const char* kFooter = "Canvas/MainMenu/Footer/";

class MainMenuPlayTest : public GameFixture {
protected:
    bool Active(const std::string& path) {
        engine::GameObject* object = scene().FindObject(path);
        return object && object->activeInHierarchy();
    }
    // Whether some label on screen shows `text`.
    bool Shows(const std::string& text) {
        for (engine::Text* label : scene().FindObjectsOfType<engine::Text>())
            if (label->text() == text) return true;
        return false;
    }
    void TapFooter(const std::string& button) { ASSERT_TRUE(Tap(kFooter + button)) << button; }
    BigDouble Coins() { return Korvel::system::Currency::CurrencyManager::Instance()->CountCurrency(std::string("Coin")); }
};

TEST_F(MainMenuPlayTest, FooterButtonsChangeThePageAndTheMenuLayout) {
    EXPECT_EQ(GameManager::state(), GameState::MainMenu);
    EXPECT_TRUE(Active("Canvas/MainMenu/Header"));
    EXPECT_TRUE(Active("Canvas/MainMenu/Footer"));

    TapFooter("Card");
    EXPECT_EQ(GameManager::state(), GameState::Card);
    EXPECT_FALSE(Active("Canvas/MainMenu/Header"));  // the card page has the whole height
    EXPECT_TRUE(Active("Canvas/MainMenu/Footer"));
    EXPECT_TRUE(Active("Canvas/MainMenu/Main/CardPage/Root"));
    EXPECT_FALSE(Active("Canvas/MainMenu/Header/Setting"));

    TapFooter("MainMenu");
    EXPECT_EQ(GameManager::state(), GameState::MainMenu);
    EXPECT_TRUE(Active("Canvas/MainMenu/Header"));
    EXPECT_TRUE(Active("Canvas/MainMenu/Header/Setting"));
    EXPECT_FALSE(Active("Canvas/MainMenu/Main/CardPage/Root"));
}

TEST_F(MainMenuPlayTest, LockedPagesShowTheAccessBubbleAndKeepThePage) {
    // A new player stands at stage 1, level 1: the upgrade page opens at 1-3, the shop at 2-1.
    TapFooter("Upgrade");
    EXPECT_EQ(GameManager::state(), GameState::MainMenu);
    EXPECT_TRUE(Shows(MainMenu::AccessMessage({1, 3})));
    TapFooter("Shop");
    EXPECT_EQ(GameManager::state(), GameState::MainMenu);
    EXPECT_TRUE(Shows(MainMenu::AccessMessage({2, 1})));
    EXPECT_EQ(MainMenu::AccessMessage({2, 1}), "این بخش در نبرد 1-2 باز می‌شود");

    // Once the campaign reaches stage 2, both open.
    scene().FindObjectOfType<LevelManager>()->indexStage(1);
    TapFooter("Shop");
    EXPECT_EQ(GameManager::state(), GameState::Shop);
    EXPECT_TRUE(Active("Canvas/MainMenu/Main/ShopPage/Root"));
    TapFooter("Upgrade");
    EXPECT_EQ(GameManager::state(), GameState::Upgrade);
}

TEST_F(MainMenuPlayTest, ReturningFromAnotherPageWritesTheBlobOnce) {
    Seconds(4);
    const SavePipeline::Counts& counts = SavePipeline::Of(scene()).counts();
    const int before = counts.blobSaves;
    TapFooter("Card");
    EXPECT_EQ(counts.blobSaves, before);
    TapFooter("MainMenu");
    EXPECT_EQ(counts.blobSaves, before + 1);
    // The main-menu button is the current page now; pressing it changes nothing.
    TapFooter("MainMenu");
    EXPECT_EQ(counts.blobSaves, before + 1);
    EXPECT_EQ(counts.writes, 0) << "no guarded save on a page change";
}

TEST_F(MainMenuPlayTest, PauseFocusLossAndQuitEachRunOneWholeSave) {
    const SavePipeline::Counts& counts = SavePipeline::Of(scene()).counts();
    scene().SendApplicationPause(true);  // inside the start-up guard: settle and flush only
    EXPECT_EQ(counts.writes, 0);
    EXPECT_EQ(counts.flushes, 1);
    Seconds(4);
    scene().SendApplicationPause(true);
    scene().SendApplicationPause(false);
    scene().SendApplicationFocus(false);
    scene().SendApplicationFocus(true);
    scene().SendApplicationQuit();
    EXPECT_EQ(counts.writes, 3);
    EXPECT_EQ(counts.blobSaves, 3);
    EXPECT_EQ(counts.flushes, 4);
    EXPECT_FALSE(game->services().plainStore->HasPendingChanges());
    EXPECT_FALSE(game->services().secureStore->HasPendingChanges());
}

TEST_F(MainMenuPlayTest, BalancesAreSavedAtQuitAndThereAtTheNextStart) {
    GameManager::SetPlaying(false);  // no kill rewards in between
    const BigDouble first = Coins();
    EXPECT_GT(first.ToDouble(), 0);  // a new player can start
    Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency(std::string("Coin"), 250, "", "");
    Seconds(4);  // past the start-up guard of the save
    Restart();   // quit (saves, flushes), then a new start on the same data folder
    EXPECT_EQ(Coins().ToDouble(), first.ToDouble() + 250);

    // The blob sits in the plain store of the data folder.
    Close();
    auto folder = engine::DataFolder::Open(data.Path());
    ASSERT_TRUE(folder);
    auto store = engine::PlainStore::Open(*folder);
    ASSERT_TRUE(store);
    EXPECT_FALSE(store->GetString("Data").empty());
}

// The guard keeps pause and focus storms right after launch from writing; a quit there is
// the last chance to keep what was played.
TEST_F(MainMenuPlayTest, AQuitInsideTheStartUpGuardStillSavesWhatWasPlayed) {
    GameManager::SetPlaying(false);
    const BigDouble first = Coins();
    Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency(std::string("Coin"), 250, "", "");
    const SavePipeline::Counts& counts = SavePipeline::Of(scene()).counts();
    ASSERT_LT(scene().time().time, SavePipeline::SaveGuardSeconds);
    scene().SendApplicationPause(true);
    scene().SendApplicationFocus(false);
    EXPECT_EQ(counts.writes, 0) << "no write at a pause or focus loss inside the guard";
    scene().SendApplicationQuit();
    EXPECT_EQ(counts.writes, 1);
    Restart();
    EXPECT_EQ(Coins().ToDouble(), first.ToDouble() + 250);
}

TEST_F(MainMenuPlayTest, TheSoundSwitchIsSavedAndSurvivesARestart) {
    ASSERT_TRUE(Tap("Canvas/MainMenu/Header/Setting"));
    EXPECT_EQ(GameManager::state(), GameState::Setting);
    EXPECT_TRUE(Active("Canvas/SettingPage/Root"));
    ASSERT_TRUE(Tap("Canvas/SettingPage/Root/SoundRow/SoundToggle"));
    EXPECT_EQ(game->services().plainStore->GetInt("Sound", 1), 0);
    ASSERT_TRUE(Tap("Canvas/SettingPage/Root/Back"));
    EXPECT_EQ(GameManager::state(), GameState::MainMenu);
    EXPECT_FALSE(Active("Canvas/SettingPage/Root"));

    Restart();
    EXPECT_EQ(game->services().plainStore->GetInt("Sound", 1), 0);
    auto* toggle = scene().FindObject("Canvas/SettingPage/Root/SoundRow/SoundToggle");
    ASSERT_TRUE(toggle);
    EXPECT_FALSE(toggle->GetComponent<engine::Toggle>()->isOn());
}

}  // namespace
