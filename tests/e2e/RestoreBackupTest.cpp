/*
 * Harms the stores of a closed, played game and checks that the next start brings back the newest
 * backup instead of a new game. The table-driven tests share one path: earn coins, stop the
 * battle, close so that the quit saves and backs up, alter the files, boot under a log capture,
 * then compare the balance, the log and what was kept. Files are altered only between Close() and
 * Boot(), while no game has them open. The offer tests instead put the question into a running
 * game and answer it through the message box, and the last test shows that an emptied folder is a
 * plain first start.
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
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::function<void(const std::filesystem::path& folder)> apply;
    // It stops before the backup's day, which changes from run to run.
    const char* logged;  // in the warning that tells of the restore
};

// The first two rows spoil a whole file: bytes that are no database, and a file cut to zero
// length. The third leaves a database that opens normally and spoils only the value inside it.
const Damage damages[] = {
    {"PlainStoreDamaged",
     [](const std::filesystem::path& folder) { WriteBytes(folder / engine::PlainStore::FileName, "no store"); },
     "the plain store was damaged; restored the backup of"},
    {"SecureStoreDamaged",
     [](const std::filesystem::path& folder) { WriteBytes(folder / engine::SecureStore::FileName, ""); },
     "the secure store was damaged; restored the backup of"},
    {"BlobUnreadable",
     [](const std::filesystem::path& folder) {
         // The new value is valid JSON but has neither gem nor saveData, so the fault shows only
         // when the blob is read. SQLite never counts text and blob values as equal, so without
         // the cast in the WHERE clause a key stored as a blob would not match and nothing would
         // be changed.
         EditStoreFile(folder / engine::PlainStore::FileName, [](sqlite3* db) {
             Exec(db, "UPDATE kv SET v=CAST('{\"score\":0}' AS BLOB) WHERE k=CAST('Data' AS BLOB)");
         });
     },
     "the save blob cannot be read (outer record is not {score, gem, saveData}); restored the backup of"},
};

// GetParam() has a value only in TEST_P tests. RestoreOfferTest inherits this fixture for Coins()
// and runs with TEST_F, so nothing shared here may read the parameter.
class RestoreBackup : public GameFixture, public testing::WithParamInterface<Damage> {
protected:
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
    // Exactly one backup at this point makes clear which one the boot has to restore, and lets the
    // count of two further down mean that the restore added just one.
    ASSERT_EQ(StoreBackups::List(*engine::DataFolder::Open(data.Path())).size(), 1u);
    GetParam().apply(data.Path());

    {
        LogCapture log;
        Boot();
        EXPECT_EQ(scene().activeSceneName(), Data::GameSceneName);
        EXPECT_EQ(Coins(), played) << "the backup's balance, not the starting one";
        // Each matching line adds one, so the check fails both for a silent restore and for one
        // that is reported twice.
        int told = 0;
        for (const std::string& line : log.lines) told += line.find(GetParam().logged) != std::string::npos;
        EXPECT_EQ(told, 1) << testing::PrintToString(log.lines);
        for (const std::string& line : log.errors) EXPECT_EQ(line.find("Data:"), std::string::npos) << line;
    }
    // What the restore replaced is a backup of its own, outside the daily rotation.
    const auto backups = StoreBackups::List(*engine::DataFolder::Open(data.Path()));
    // One is the day's backup, the other holds the damaged stores. The list runs from newest to
    // oldest, so the one made by the restore comes first.
    ASSERT_EQ(backups.size(), 2u);
    EXPECT_TRUE(backups[0].replaced);
    GameManager::SetPlaying(false);
    Seconds(3);
    // This quit saves again and gives the rotation a chance to drop something; the count below
    // shows that the replaced stores are still there, and still only once.
    Restart();
    EXPECT_EQ(Coins(), played);
    const auto later = StoreBackups::List(*engine::DataFolder::Open(data.Path()));
    EXPECT_EQ(std::count_if(later.begin(), later.end(), [](const auto& b) { return b.replaced; }), 1)
        << "later saves never rotate away what the restore replaced";
}

// In a window the start asks first (headless it restores at once): the offer as the game
// scene shows it, answered through the message box.
class RestoreOfferTest : public RestoreBackup {
protected:
    // Sets by hand what the offer works from: the newest backup, the reason shown to the player
    // and the component that asks. There has to be a backup already, so a test calls Restart()
    // first. The services pointer is set before the frame that brings up the box.
    void Offer() {
        GameServices& services = app->services();
        services.restoreOffer = StoreBackups::Pin(StoreBackups::List(*services.folder).front());
        services.restoreReason = "the plain store was damaged";
        scene().FindObject("Managers")->AddComponent<RestoreOffer>().services = &services;
        Frames(1);
    }
    // The balance at the backup: the 1234 coins added by the test on top of the 500 a new game
    // starts with. A change of the starting balance has to be followed here.
    const double backedUp = 1734;
};

TEST_F(RestoreOfferTest, YesStartsTheGameAgainOnTheBackupAndKeepsWhatItReplaced) {
    Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency("Coin", 1234, "", "");
    GameManager::SetPlaying(false);  // no kill pays coins before the backup
    Seconds(3);
    Restart();  // the quit's save is the day's backup
    // These coins come after the backup, so the restored balance and the current one cannot be
    // confused.
    Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency("Coin", 1000, "", "");
    Seconds(3);
    Offer();
    ASSERT_TRUE(Tap("Canvas/MessageBox/Window/Panel/Submit")) << "the offer is on screen";
    Frames(3);  // the game starts again on the backup
    // With the offer cleared, the restarted game does not ask the same question again.
    EXPECT_FALSE(app->services().restoreOffer);
    EXPECT_EQ(Coins(), backedUp);
    // The first comparison could be met by the running game alone; after another quit and start
    // the balance has to come from the stores.
    Restart();
    EXPECT_EQ(Coins(), backedUp);
    const auto backups = StoreBackups::List(*engine::DataFolder::Open(data.Path()));
    const auto newestReplaced = std::find_if(backups.begin(), backups.end(), [](const auto& b) { return b.replaced; });
    ASSERT_NE(newestReplaced, backups.end());
    // The kept store is copied to a scratch folder and opened there, so that looking at it cannot
    // change the backup or leave files beside it.
    StoreFolder replaced;
    WriteBytes(replaced.File(engine::PlainStore::FileName),
               ReadBytes(newestReplaced->folder / engine::PlainStore::FileName));
    // The blobs are only required to differ, not decoded: equal ones would mean that the restored
    // progress had been kept in place of the replaced one.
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
    // Checked straight after the tap, with no frame in between, so the press itself must leave the
    // acceptance unset.
    EXPECT_FALSE(app->services().restoreAccepted);
    Seconds(3);
    Restart();
    // The battle was never stopped in this test, so kills may have paid more: 1734 + 1000 = 2734
    // is the least the balance can be.
    EXPECT_GE(Coins(), backedUp + 1000) << "what was earned after the backup stays";
}

// The day arrives as eight digits without separators and is shown with a slash after the year and
// after the month.
TEST(RestoreOfferText, ShowsTheBackupsDayAsADate) {
    EXPECT_NE(RestoreOffer::Message("20261225").find("2026/12/25"), std::string::npos);
}

// RestoreOfferTest is not run once per damage, since the TEST_P belongs to RestoreBackup alone. A
// full name ends like "/PlainStoreDamaged".
INSTANTIATE_TEST_SUITE_P(Each, RestoreBackup, testing::ValuesIn(damages),
                         [](const testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// A store lost or emptied on the player's machine, after a played session quit (and so was
// backed up): never a new game. What the damaged start must say, and what it kept of what
// it found (in the folder `kept` names, relative to the data folder's backups or the folder).
struct Loss {
    const char* name;
    std::function<void(const std::filesystem::path& folder)> apply;
    const char* logged;
    // Makes its own expectations instead of returning a result. It runs after the damaged boot and
    // before the next quit, so it sees what the boot itself put aside.
    std::function<void(const std::filesystem::path& folder)> kept;
};

// SQLite's side files go too: a WAL left alone counts as a damaged store and not as a missing one,
// as a later row shows. Removing a file that is not there is no error.
void RemoveStore(const std::filesystem::path& folder, const char* store) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        std::filesystem::remove(folder / (std::string(store) + suffix));
}

// The files of the newest backup kept before a replace, by store name.
std::filesystem::path NewestReplaced(const std::filesystem::path& folder) {
    // The list is ordered from newest to oldest, so the first match is the newest. Without a match
    // the path is empty, and a file name appended to it no longer points into a backup.
    for (const auto& backup : StoreBackups::List(*engine::DataFolder::Open(folder)))
        if (backup.replaced) return backup.folder;
    return {};
}

// A kept copy beside the store, `<store>.damaged-<time><suffix>`.
bool KeptBeside(const std::filesystem::path& folder, const char* store, const char* suffix) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The time in the middle is not known beforehand, so only both ends are compared:
        // `prefs.sqlite.damaged-<time>-wal` matches the plain store with the suffix "-wal".
        if (name.starts_with(std::string(store) + ".damaged-") && name.ends_with(suffix)) return true;
    }
    return false;
}

// A WAL of another store, with a commit of its own in it.
std::string ForeignWal() {
    StoreFolder other;
    const auto file = other.File("other.sqlite");
    EditStoreFile(file, [](sqlite3* db) {
        // SQLite normally moves the WAL into the main file and deletes it when the last connection
        // closes. This setting, together with the automatic checkpoint turned off below, leaves
        // the commit in the "-wal" file for reading afterwards.
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        Exec(db,
             "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE kv(k PRIMARY KEY, v) "
             "WITHOUT ROWID; "
             "INSERT INTO kv VALUES (CAST('foreign' AS BLOB), 1)");
    });
    return ReadBytes(file.string() + "-wal");
}

// The checks look in two places: a store that could still be opened is in the newest replaced
// backup, while a stray WAL is kept beside the store under a damaged name.
const Loss losses[] = {
    {"PlainStoreDeleted", [](const auto& folder) { RemoveStore(folder, engine::PlainStore::FileName); },
     "the plain store (prefs.sqlite) is missing; restored the backup of",
     [](const auto& folder) {
         EXPECT_TRUE(std::filesystem::exists(NewestReplaced(folder) / engine::SecureStore::FileName))
             << "the secure store as found is kept";
     }},
    {"SecureStoreDeleted", [](const auto& folder) { RemoveStore(folder, engine::SecureStore::FileName); },
     "the secure store (secure.sqlite) is missing; restored the backup of",
     [](const auto& folder) {
         StoreFolder look;
         WriteBytes(look.File(engine::PlainStore::FileName),
                    ReadBytes(NewestReplaced(folder) / engine::PlainStore::FileName));
         // Having the key shows that the copy is the played store and not an empty one created on
         // the way.
         EXPECT_TRUE(engine::PlainStore::Open(look.folder)->HasKey(Data::StoreKey))
             << "the plain store as found is kept";
     }},
    {"BlobEmpty",
     [](const auto& folder) {
         // Unlike a deleted key, the row stays and only its value is empty, so the start must not
         // take it for a game that was never saved.
         EditStoreFile(folder / engine::PlainStore::FileName, [](sqlite3* db) {
             Exec(db, "UPDATE kv SET v=CAST('' AS BLOB) WHERE k=CAST('Data' AS BLOB)");
         });
     },
     "the save blob cannot be read (it is empty); restored the backup of",
     [](const auto& folder) {
         StoreFolder look;
         WriteBytes(look.File(engine::PlainStore::FileName),
                    ReadBytes(NewestReplaced(folder) / engine::PlainStore::FileName));
         auto kept = engine::PlainStore::Open(look.folder);
         // Both halves are needed: a missing key could also read as empty text, and only HasKey()
         // tells the two apart.
         EXPECT_TRUE(kept->HasKey(Data::StoreKey) && kept->GetString(Data::StoreKey).empty());
     }},
    {"WalWithoutItsMainFile",
     [](const auto& folder) {
         const auto file = folder / engine::PlainStore::FileName;
         // The renamed file leaves no main file, yet the warning expected is "damaged" and not
         // "missing", because something of the store is still there.
         std::filesystem::rename(file, file.string() + "-wal");
     },
     "the plain store was damaged; restored the backup of",
     [](const auto& folder) { EXPECT_TRUE(KeptBeside(folder, engine::PlainStore::FileName, "-wal")); }},
    {"ForeignWal",
     [](const auto& folder) {
         // The WAL is well formed but belongs to another database. SQLite takes a "-wal" file by
         // its name, so opening the store as it stands could lay foreign pages over its own.
         WriteBytes(folder / (std::string(engine::SecureStore::FileName) + "-wal"), ForeignWal());
     },
     "the secure store was damaged; restored the backup of",
     [](const auto& folder) { EXPECT_TRUE(KeptBeside(folder, engine::SecureStore::FileName, "-wal")); }},
};

class LostStore : public GameFixture, public testing::WithParamInterface<Loss> {
protected:
    double Coins() {
        return Korvel::system::Currency::CurrencyManager::Instance()->CountCurrency("Coin").ToDouble();
    }
};

TEST_P(LostStore, IsRestoredFromTheNewestBackupLoggedAndKeptAndTheDaysBackupSurvives) {
    const Loss& loss = GetParam();
    Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency("Coin", 1234, "", "");
    const double played = Coins();
    GameManager::SetPlaying(false);
    Seconds(3);
    Close();
    const auto before = StoreBackups::List(*engine::DataFolder::Open(data.Path()));
    ASSERT_EQ(before.size(), 1u);
    // The bytes are remembered because the damaged run quits on the same day: a backup written
    // over under the same name would still exist, and only its content would give it away.
    const std::string dayBackup = ReadBytes(before[0].folder / engine::SecureStore::FileName);
    loss.apply(data.Path());
    {
        LogCapture log;
        Boot();
        EXPECT_EQ(Coins(), played) << "never a silent new game";
        int told = 0;
        for (const std::string& line : log.lines) told += line.find(loss.logged) != std::string::npos;
        EXPECT_EQ(told, 1) << testing::PrintToString(log.lines);
    }
    // Has to come before the Restart() below, whose quit saves and backs up once more.
    loss.kept(data.Path());
    GameManager::SetPlaying(false);
    Seconds(3);
    Restart();  // the damaged run's quit saves beside the rotation
    EXPECT_EQ(Coins(), played);
    ASSERT_TRUE(std::filesystem::exists(before[0].folder)) << "the day's good backup is not rotated away";
    EXPECT_EQ(ReadBytes(before[0].folder / engine::SecureStore::FileName), dayBackup);
}

INSTANTIATE_TEST_SUITE_P(Each, LostStore, testing::ValuesIn(losses),
                         [](const testing::TestParamInfo<Loss>& info) {
                             return std::string(info.param.name);
                         });

using FirstRun = GameFixture;

TEST_F(FirstRun, IsAFolderWithNeitherStoreNorBackupAndLogsNoDamage) {
    // SetUp() has already booted a game here and left its stores, so the folder is closed and
    // emptied to get back to a first start. The folder itself stays.
    Close();
    for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
        std::filesystem::remove_all(entry);
    LogCapture log;
    Boot();
    EXPECT_TRUE(log.errors.empty()) << testing::PrintToString(log.errors);
    // The mask drops the special bits and keeps the nine access bits. They have to equal 0700,
    // which gives the owner everything and group and others nothing.
    EXPECT_EQ(std::filesystem::status(data.Path()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
}

}  // namespace
