/*
 * Checks that two stores joined as a pair take a flush together or not at all. A child process
 * writes matching numbers to both stores and flushes them jointly until it is killed; the parent
 * then reopens the same folder and compares what landed. The other tests make a joint flush fail
 * by locking one file through a second SQLite connection, and open a file that was left in WAL
 * mode.
 */
#include "StoreTestSupport.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "platform/store/StorePair.h"
#include "support/LogCapture.h"

using engine::PlainStore;
using engine::SecureStore;
using engine::StorePair;

namespace {

const engine::StoreKey Key{7};

struct Pair {
    std::unique_ptr<PlainStore> plain;
    std::unique_ptr<SecureStore> secure;
};

Pair OpenPair(const engine::DataFolder& folder) {
    Pair pair{PlainStore::Open(folder), SecureStore::Open(folder, Key)};
    // Joined only when both opened; otherwise the caller gets the pair with a null in it and must
    // check. Join receives the stores themselves, which stay at the same heap address when the
    // Pair is returned.
    if (pair.plain && pair.secure) StorePair::Join(*pair.plain, *pair.secure);
    return pair;
}

// A purchase in one store and its price in the other: the price is the generation paid, the
// purchase the generation bought, so a flush that reached one file alone would disagree.
[[noreturn]] void BuyForever(const engine::DataFolder& folder, int reportFd) {
    Pair pair = OpenPair(folder);
    if (!pair.plain || !pair.secure) _exit(3);
    std::string error;
    // Goes on from what the last trial left: with 41 stored, this child starts at 42.
    for (int generation = pair.secure->GetInt("bought", 0) + 1;; ++generation) {
        pair.secure->SetInt("bought", generation);
        // The lengths change with the generation, so rows grow and shrink between flushes:
        // generation 51 writes 201 and 3051 characters, generation 700 writes 200 and 3000.
        pair.secure->SetString("items", std::string(static_cast<size_t>(200 + generation % 50), 'i'));
        pair.plain->SetInt("paid", generation);
        pair.plain->SetString("Data", std::string(static_cast<size_t>(3000 + generation % 700), 'd'));
        if (!StorePair::Flush(*pair.plain, *pair.secure, error)) _exit(4);
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(5);
    }
}

TEST(StorePair, AKillAtAnyMomentLeavesBothStoresAtTheSameFlush) {
    // One folder for the whole loop, so a trial starts from files that the kill before it left
    // behind.
    StoreFolder dir;
    std::mt19937 random(2024);
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        const std::optional<int> reported =
            KillAfterFirstReport([&](int reportFd) { BuyForever(dir.folder, reportFd); }, random,
                                 std::chrono::microseconds(20000));
        ASSERT_TRUE(reported);
        LogCapture log;
        Pair pair = OpenPair(dir.folder);
        ASSERT_TRUE(pair.plain && pair.secure) << "both stores always open";
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        const int bought = pair.secure->GetInt("bought", 0);
        EXPECT_EQ(pair.plain->GetInt("paid", 0), bought)
            << "every purchase with its price, every price with its purchase";
        EXPECT_GE(bought, *reported);
        // With 7 reported last, 8 is also right: the kill can fall between the commit of 8 and its
        // report.
        EXPECT_LE(bought, *reported + 1);
    }
}

TEST(StorePair, AFailedJointFlushKeepsBothPendingAndWritesNeither) {
    StoreFolder dir;
    {
        Pair pair = OpenPair(dir.folder);
        pair.plain->SetInt("paid", 1);
        pair.secure->SetInt("bought", 1);
        std::string error;
        ASSERT_TRUE(StorePair::Flush(*pair.plain, *pair.secure, error)) << error;
        EXPECT_FALSE(pair.plain->HasPendingChanges() || pair.secure->HasPendingChanges());

        pair.plain->SetInt("paid", 2);
        pair.secure->SetInt("bought", 2);
        // Another program holds the secure file locked: the transaction over both cannot commit.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(dir.File(SecureStore::FileName).c_str(), &raw), SQLITE_OK);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> other(raw, &sqlite3_close);
        // This connection gives up at once on a busy file instead of waiting.
        sqlite3_busy_timeout(raw, 0);
        Exec(raw, "BEGIN EXCLUSIVE");
        EXPECT_FALSE(StorePair::Flush(*pair.plain, *pair.secure, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(pair.plain->HasPendingChanges() && pair.secure->HasPendingChanges()) << "both retry";
        Exec(raw, "ROLLBACK");
    }
    // The 2s lived only in the memory of the pair closed above, so this reads what the files hold.
    Pair pair = OpenPair(dir.folder);
    EXPECT_EQ(pair.plain->GetInt("paid", 0), 1) << "neither file took the failed flush";
    EXPECT_EQ(pair.secure->GetInt("bought", 0), 1);
}

TEST(StorePair, AStoreOfAnOlderVersionInWalModeOpensWithItsValuesAndKeepsNoWal) {
    StoreFolder dir;
    const auto file = dir.File(PlainStore::FileName);
    // The file does not exist yet, so SQLite creates it here. WAL mode is stored in the file and
    // outlasts this connection. The key is cast because SQLite never treats a text and a blob as
    // equal.
    EditStoreFile(file, [](sqlite3* db) {
        Exec(db,
             "PRAGMA journal_mode=WAL; CREATE TABLE kv(k PRIMARY KEY, v) WITHOUT ROWID; "
             "INSERT INTO kv VALUES (CAST('coins' AS BLOB), 218211)");
    });
    LogCapture log;
    Pair pair = OpenPair(dir.folder);
    ASSERT_TRUE(pair.plain);
    EXPECT_EQ(pair.plain->GetInt("coins"), 218211);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    // Checked while the pair is still open, since closing the last connection would normally
    // remove the WAL file anyway.
    EXPECT_FALSE(std::filesystem::exists(file.string() + "-wal"));
    EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
