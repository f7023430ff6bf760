/*
 * Plays a session, quits so that a backup is written, harms the closed stores and starts the game
 * again to see the backup's coin balance return. Restored or accepted by hand, a backup takes the
 * place of the current stores, and these are kept as a further backup marked `replaced`. The order
 * matters: coins are added first, the quit turns them into a backup, and the damage or the offer
 * comes after. A second restart then shows that the restored balance was itself saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "../platform/store/StoreTestSupport.h"
#include "GameFixture.h"
#include "frame/GameManager.h"
#include "economy/currency/CurrencyManager.h"
#include "game/RestoreOffer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "online/Data.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "platform/store/StoreBackups.h"
#include "support/LogCapture.h"

namespace {

using engine::StoreBackups;

// A damage done to the closed stores after a played session quit (and so was backed up).
struct Damage {
    // Becomes the last part of the test's name, so it may hold letters, digits and underscores and
    // must differ from the other entries.
    const char* name;
    std::function<void(const std::filesystem::path& folder)> apply;
    const char* logged;  // in the warning that tells of the restore
};

// Two entries spoil a whole store file; the third leaves a readable store whose content is wrong.
const Damage damages[] = {
    {"PlainStoreDamaged",
     [](const std::filesystem::path& folder) { WriteBytes(folder / engine::PlainStore::FileName, "no store"); },
     "the plain store was damaged; restored the backup of"},
    {"SecureStoreDamaged",
     [](const std::filesystem::path& folder) { WriteBytes(folder / engine::SecureStore::FileName, ""); },
     "the secure store was damaged; restored the backup of"},
    {"BlobUnreadable",
     [](const std::filesystem::path& folder) {
         // The row stays valid JSON but lacks `gem` and `saveData`, so the fault shows when the
         // record is read, not when the store opens. In SQLite a text never equals a blob, hence
         // the casts.
         EditStoreFile(folder / engine::PlainStore::FileName, [](sqlite3* db) {
             Exec(db, "UPDATE kv SET v=CAST('{\"score\":0}' AS BLOB) WHERE k=CAST('Data' AS BLOB)");
         });
     },
     "the save blob cannot be read (outer record is not {score, gem, saveData}); restored the backup of"},
};

class RestoreBackup : public GameFixture, public testing::WithParamInterface<Damage> {
protected:
    // Asks for the instance on each call, because a restart replaces the running game and a kept
    // pointer would go stale.
    double Coins() {
        return Korvel::system::Currency::CurrencyManager::Instance()->CountCurrency("Coin").ToDouble();
    }
};

TEST_P(RestoreBackup, ADamagedStartWithoutAWindowRestoresTheNewestBackupAndKeepsWhatItReplaced) {
    Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency("Coin", 1234, "", "");
    const double played = Coins();
    GameManager::SetPlaying(false);  // no kill pays coins in between
    Seconds(3);
    Close();  // the quit's save reaches the backups
    // One backup is the baseline: the two counted after the start are this one plus what the
    // restore replaced.
    ASSERT_EQ(StoreBackups::List(*engine::DataFolder::Open(data.Path())).size(), 1u);
    GetParam().apply(data.Path());

    {
        // Capturing begins before Boot(), as the warning is logged during the start.
        LogCapture log;
        Boot();
        EXPECT_EQ(scene().activeSceneName(), Data::GameSceneName);
        EXPECT_EQ(Coins(), played) << "the backup's balance, not the starting one";
        int told = 0;
        // A found line adds 1 and another 0, so `told` counts the warnings; two restores would
        // fail as surely as none.
        for (const std::string& line : log.lines) told += line.find(GetParam().logged) != std::string::npos;
        EXPECT_EQ(told, 1) << testing::PrintToString(log.lines);
        for (const std::string& line : log.errors) EXPECT_EQ(line.find("Data:"), std::string::npos) << line;
    }
    // What the restore replaced is a backup of its own, outside the daily rotation.
    const auto backups = StoreBackups::List(*engine::DataFolder::Open(data.Path()));
    ASSERT_EQ(backups.size(), 2u);
    // The list runs from the newest to the oldest, so the replaced stores come first.
    EXPECT_TRUE(backups[0].replaced);
    GameManager::SetPlaying(false);
    Seconds(3);
    Restart();
    EXPECT_EQ(Coins(), played);
    const auto later = StoreBackups::List(*engine::DataFolder::Open(data.Path()));
    // Counts the replaced entries instead of the whole list, since the quit in between may add an
    // ordinary backup.
    EXPECT_EQ(std::count_if(later.begin(), later.end(), [](const auto& b) { return b.replaced; }), 1)
        << "later saves never rotate away what the restore replaced";
}

// In a window the start asks first (headless it restores at once): the offer as the game
// scene shows it, answered through the message box.
class RestoreOfferTest : public RestoreBackup {
protected:
    // Builds by hand the state of a start that found damage; the stores themselves are whole. The
    // game must have quit once before, or the list has no front entry.
    void Offer() {
        GameServices& services = app->services();
        services.restoreOffer = StoreBackups::Pin(StoreBackups::List(*services.folder).front());
        services.restoreReason = "the plain store was damaged";
        scene().FindObject("Managers")->AddComponent<RestoreOffer>().services = &services;
        Frames(1);
    }
    // The 1234 coins the tests add on a new game's 500; a different first balance changes this
    // number too.
    const double backedUp = 1734;
};

TEST_F(RestoreOfferTest, YesStartsTheGameAgainOnTheBackupAndKeepsWhatItReplaced) {
    Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency("Coin", 1234, "", "");
    GameManager::SetPlaying(false);  // no kill pays coins before the backup
    Seconds(3);
    Restart();  // the quit's save is the day's backup
    // Brings the balance to 2734, which the backup does not hold, so the two states can be told
    // apart.
    Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency("Coin", 1000, "", "");
    Seconds(3);
    Offer();
    ASSERT_TRUE(Tap("Canvas/MessageBox/Window/Panel/Submit")) << "the offer is on screen";
    Frames(3);  // the game starts again on the backup
    EXPECT_FALSE(app->services().restoreOffer);
    EXPECT_EQ(Coins(), backedUp);
    Restart();
    EXPECT_EQ(Coins(), backedUp);
    const auto backups = StoreBackups::List(*engine::DataFolder::Open(data.Path()));
    const auto newestReplaced = std::find_if(backups.begin(), backups.end(), [](const auto& b) { return b.replaced; });
    ASSERT_NE(newestReplaced, backups.end());
    // The replaced store is copied to a folder of its own, so that opening it does not touch the
    // backup.
    StoreFolder replaced;
    WriteBytes(replaced.File(engine::PlainStore::FileName),
               ReadBytes(newestReplaced->folder / engine::PlainStore::FileName));
    EXPECT_NE(engine::PlainStore::Open(replaced.folder)->GetString(Data::StoreKey),
              engine::PlainStore::Open(*engine::DataFolder::Open(data.Path()))->GetString(Data::StoreKey))
        << "the replaced stores, with the 1000 coins after the backup, are a backup of their own";
}

TEST_F(RestoreOfferTest, NoPlaysOnWithTheStores) {
    Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency("Coin", 1234, "", "");
    Seconds(3);
    Restart();
    Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency("Coin", 1000, "", "");
    Seconds(3);
    Offer();
    ASSERT_TRUE(Tap("Canvas/MessageBox/Window/Panel/Cancel"));
    EXPECT_FALSE(app->services().restoreAccepted);
    Seconds(3);
    Restart();
    // Play was not stopped here and kills may pay coins, so 2734 is a lower bound.
    EXPECT_GE(Coins(), backedUp + 1000) << "what was earned after the backup stays";
}

TEST(RestoreOfferText, ShowsTheBackupsDayAsADate) {
    EXPECT_NE(RestoreOffer::Message("20261225").find("2026/12/25"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Each, RestoreBackup, testing::ValuesIn(damages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
