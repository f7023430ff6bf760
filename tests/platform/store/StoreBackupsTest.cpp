/*
 * Runs the backups of a plain and a secure store on a temp folder, with a clock the tests set by
 * hand. A save point writes the same coin count into both stores, flushes them and asks for a
 * copy; the tests then read the backup folders back as short strings and compare them with what
 * should be left. A table drives the daily rotation, and single tests cover copies made before a
 * replace, restoring, damaged backups and the leftovers of an interrupted copy.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "StoreTestSupport.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "platform/store/StoreBackups.h"

using engine::PlainStore;
using engine::SecureStore;
using engine::StoreBackups;

namespace {

// Both stores on a temp folder, a clock that can be set, and the saves made on them.
class StoreBackupsTest : public testing::Test {
protected:
    void SetUp() override { Open(); }
    void Open() {
        plain = PlainStore::Open(dir.folder);
        secure = SecureStore::Open(dir.folder, engine::StoreKey{5});
        backups = std::make_unique<StoreBackups>(dir.folder, *plain, *secure, clock);
    }
    void Close() {
        // The backups object was built from the two open stores, so it goes before they do.
        backups.reset();
        plain.reset();
        secure.reset();
    }
    // A save point on the given day and hour with `coins` in both stores.
    void SaveOn(int day, int hour, int coins, bool force = false) {
        // Every save falls in December 2026, so the day of the month is enough to tell backups
        // apart in Kept().
        clock.Set(engine::LocalDateTime::FromFields(2026, 12, day, hour, 0, 0));
        plain->SetInt("Coins", coins);
        secure->SetInt("Coins", coins);
        ASSERT_TRUE(plain->Flush() && secure->Flush());
        ASSERT_TRUE(backups->KeepSave(force));
    }
    // What each backup holds, newest first: "day:coins", both stores agreeing.
    std::vector<std::string> Kept() {
        std::vector<std::string> kept;
        for (const auto& backup : StoreBackups::List(dir.folder)) {
            // The stores are opened on a copy in a folder of its own, so reading them cannot
            // change the backup being checked.
            StoreFolder copy;
            for (const char* name : {PlainStore::FileName, SecureStore::FileName})
                WriteBytes(copy.File(name), ReadBytes(backup.folder / name));
            const int coins = PlainStore::Open(copy.folder)->GetInt("Coins", -1);
            EXPECT_EQ(SecureStore::Open(copy.folder, engine::StoreKey{5})->GetInt("Coins", -1), coins);
            // The day is text like "20261201", so substr(6) leaves "01"; a copy made before a
            // replace with 15 coins reads "r01:15".
            kept.push_back(std::string(backup.replaced ? "r" : "") + backup.day.substr(6) + ":" + std::to_string(coins));
        }
        return kept;
    }

    StoreFolder dir;
    engine::FakeClock clock;
    std::unique_ptr<PlainStore> plain;
    std::unique_ptr<SecureStore> secure;
    // Declared after the stores, so it is destroyed before them when a test ends without Close().
    std::unique_ptr<StoreBackups> backups;
};

// Save points (day, hour, coins, forced) and the backups they leave, newest first.
struct Rotation {
    // Also the name of the generated test, so it may hold only letters and digits.
    const char* name;
    std::vector<std::tuple<int, int, int, bool>> saves;
    std::vector<std::string> kept;
};

// In the three-day row, the save at 22 on day 3 replaces 30 with 31, and day 4 then pushes day 1
// out. In the last row the clock goes back from day 21 to day 5, yet day 5 comes first: the order
// follows the saving, not the date.
const Rotation rotations[] = {
    {"TheFirstSavePointOfARunCopies", {{1, 9, 10, false}}, {"01:10"}},
    {"ASavePointSoonAfterDoesNotCopyAgain", {{1, 9, 10, false}, {1, 9, 11, false}}, {"01:10"}},
    {"ALaterSaveTheSameDayReplacesTodays", {{1, 9, 10, false}, {1, 10, 11, false}, {1, 11, 12, true}}, {"01:12"}},
    {"OnePerDayForThreeDays",
     {{1, 9, 10, false}, {2, 9, 20, false}, {3, 9, 30, false}, {3, 22, 31, false}, {4, 9, 40, false}},
     {"04:40", "03:31", "02:20"}},
    {"AClockSetBackIsANewDayNotAnOldOne", {{20, 9, 10, false}, {21, 9, 20, false}, {5, 9, 30, false}},
     {"05:30", "21:20", "20:10"}},
};

class StoreBackupsRotation : public StoreBackupsTest, public testing::WithParamInterface<Rotation> {};

TEST_P(StoreBackupsRotation, KeepsTheNewestSaveOfEachOfTheLastThreeDays) {
    for (const auto& [day, hour, coins, force] : GetParam().saves) SaveOn(day, hour, coins, force);
    EXPECT_EQ(Kept(), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Each, StoreBackupsRotation, testing::ValuesIn(rotations),
                         [](const testing::TestParamInfo<Rotation>& info) { return std::string(info.param.name); });

TEST_F(StoreBackupsTest, KeptBeforeAReplaceStaysOutOfTheDailyRotationWithItsPendingChanges) {
    SaveOn(1, 9, 10);
    plain->SetInt("Coins", 15);  // not flushed yet: the replace must not lose it
    secure->SetInt("Coins", 15);
    ASSERT_TRUE(backups->KeepBeforeReplace());
    // Five more daily saves push out the daily copies of days 1 to 3, while the copy with 15 coins
    // stays.
    for (int day = 2; day <= 6; ++day) SaveOn(day, 9, day * 10);
    EXPECT_EQ(Kept(), (std::vector<std::string>{"06:60", "05:50", "04:40", "r01:15"}));
    // With the one from day 1 that makes five copies before a replace, of which three remain
    // beside the three daily ones.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(backups->KeepBeforeReplace());
    const std::vector<std::string> kept = Kept();
    EXPECT_EQ(std::count_if(kept.begin(), kept.end(), [](const std::string& k) { return k[0] == 'r'; }), 3);
    EXPECT_EQ(kept.size(), 6u) << "three days and three replaced";
}

TEST_F(StoreBackupsTest, TheNewestBackupThatReadsIsRestoredInPlaceOfTheStores) {
    SaveOn(1, 9, 10);
    SaveOn(2, 9, 20);
    const auto newest = StoreBackups::List(dir.folder).front();
    WriteBytes(newest.folder / SecureStore::FileName, "not a store any more");
    SaveOn(3, 9, 30, false);  // the day's save, then more play that is lost with the stores
    const auto found = StoreBackups::NewestReadable(dir.folder);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->day, "20261203");
    // A store with a WAL of its own: it must not be replayed onto the restored file.
    plain->SetInt("Coins", 99);
    ASSERT_TRUE(plain->Flush());
    // Both stores are closed before their files are replaced, and opened again to read what was
    // restored; the 99 flushed above must give way to 30.
    Close();
    ASSERT_TRUE(StoreBackups::Restore(dir.folder, *found));
    Open();
    EXPECT_EQ(plain->GetInt("Coins"), 30);
    EXPECT_EQ(secure->GetInt("Coins"), 30);
    EXPECT_FALSE(plain->FoundDamaged());
}

TEST_F(StoreBackupsTest, NoBackupReadsWhenEveryOneIsDamaged) {
    SaveOn(1, 9, 10);
    // Only the plain store's file is emptied: one bad store is enough to rule out the whole
    // backup.
    for (const auto& backup : StoreBackups::List(dir.folder)) WriteBytes(backup.folder / PlainStore::FileName, "");
    EXPECT_FALSE(StoreBackups::NewestReadable(dir.folder));
}

TEST_F(StoreBackupsTest, LeftoversOfAnInterruptedCopyAreNoBackupsAndAreCleared) {
    SaveOn(1, 9, 10);
    const auto root = dir.temp.Path() / StoreBackups::FolderName;
    // Neither folder may be listed: the first has the name of an unfinished copy, the second a
    // finished name but no store files. The next save must remove the first.
    std::filesystem::create_directories(root / ".d000009-20261201.new");
    std::filesystem::create_directories(root / "d000008-20261201");  // no stores in it
    EXPECT_EQ(StoreBackups::List(dir.folder).size(), 1u);
    SaveOn(2, 9, 20);
    EXPECT_FALSE(std::filesystem::exists(root / ".d000009-20261201.new"));
    EXPECT_EQ(Kept(), (std::vector<std::string>{"02:20", "01:10"}));
}

}  // namespace
