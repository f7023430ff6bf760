/*
 * Checks that SecureStore keeps values exactly, hides them on disk, and rejects rows that were
 * changed or belong elsewhere. The usual path is to set, flush, close the store, edit the SQLite
 * file directly, then reopen and see what still reads. Closing before an edit matters, since the
 * store would otherwise still hold the file open. A rejected row reads as absent and leaves an
 * error in the log, so many tests count log lines as well as values.
 */
#include "platform/store/SecureStore.h"

#include <cmath>
#include <limits>

#include "StoreTestSupport.h"
#include "support/LogCapture.h"

using engine::SecureStore;
using engine::StoreKey;

namespace {

// Byte i is seed + 7 * i, cut to eight bits: seed 1 starts 1, 8, 15 and seed 2 starts 2, 9, 16.
// Different seeds thus differ in each byte, and the same seed gives the same key again.
StoreKey KeyOf(std::uint8_t seed) {
    StoreKey key{};
    for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<std::uint8_t>(seed + i * 7);
    return key;
}

class SecureStoreTest : public ::testing::Test {
protected:
    // The parameter hides the member of the same name and doesn't change it, so a later Reopen()
    // without arguments goes back to the fixture's key. A failed ASSERT leaves only this function,
    // not the calling test.
    void Reopen(const StoreKey& key) {
        store.reset();
        store = SecureStore::Open(dir.folder, key);
        ASSERT_TRUE(store);
    }
    void Reopen() { Reopen(key); }
    std::filesystem::path File() const { return dir.File(SecureStore::FileName); }

    // The order of these members counts: store is built from dir and key, and is destroyed before
    // them.
    StoreFolder dir;
    StoreKey key = KeyOf(1);
    std::unique_ptr<SecureStore> store = SecureStore::Open(dir.folder, key);
};

TEST_F(SecureStoreTest, EveryTypeSurvivesReopenExactly) {
    ASSERT_TRUE(store);
    store->SetInt("int", -123456789);
    store->SetBool("yes", true);
    store->SetBool("no", false);
    // The smallest positive double, a negative zero and infinity are easily lost by rounding or by
    // a detour through text.
    store->SetDouble("tiny", std::numeric_limits<double>::denorm_min());
    store->SetDouble("negZero", -0.0);
    store->SetDouble("inf", std::numeric_limits<double>::infinity());
    store->SetDouble("ticks", 63844531200.1234567);
    store->SetString("inventory", "[{\"name\":\"شمشیر\"}]");
    store->SetString("empty", "");
    ASSERT_TRUE(store->Flush());

    Reopen();
    EXPECT_EQ(store->GetInt("int"), -123456789);
    EXPECT_TRUE(store->GetBool("yes"));
    EXPECT_TRUE(store->HasKey("no"));
    // The default is the opposite of the stored value, so a missing key can't pass as the stored
    // false. The default 1 for negZero does the same for the sign.
    EXPECT_FALSE(store->GetBool("no", true));
    EXPECT_EQ(store->GetDouble("tiny"), std::numeric_limits<double>::denorm_min());
    EXPECT_TRUE(std::signbit(store->GetDouble("negZero", 1)));
    EXPECT_EQ(store->GetDouble("inf"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(store->GetDouble("ticks"), 63844531200.1234567);
    EXPECT_EQ(store->GetString("inventory"), "[{\"name\":\"شمشیر\"}]");
    EXPECT_EQ(store->GetString("empty", "d"), "");
}

TEST_F(SecureStoreTest, NeitherKeyNamesNorValuesAppearInTheFile) {
    store->SetString("StageLevelName", "PlainTextThatMustNotShow");
    // Four equal bytes look the same in either byte order, so one search pattern is enough.
    store->SetInt("CoinBalance", 0x5A5A5A5A);
    ASSERT_TRUE(store->Flush());
    store.reset();  // checkpoints the WAL into the main file
    const std::string bytes = ReadBytes(File());
    EXPECT_EQ(bytes.find("StageLevelName"), std::string::npos);
    EXPECT_EQ(bytes.find("PlainTextThatMustNotShow"), std::string::npos);
    EXPECT_EQ(bytes.find("\x5A\x5A\x5A\x5A"), std::string::npos);
}

TEST_F(SecureStoreTest, TamperedValueReadsAsAbsentAndIsLoggedOnce) {
    store->SetInt("Coins", 100);
    store->SetInt("Other", 7);
    ASSERT_TRUE(store->Flush());
    store.reset();
    EditStoreFile(File(), FlipBitOfFirstRow);  // one bit of one row's authentication tag
    // Starts before Reopen so that errors logged while opening are counted too.
    LogCapture log;
    Reopen();
    // Stored key names aren't readable, so the test can't know which row was first in the file. It
    // finds the edited one by seeing which key is now missing.
    const bool coinsTampered = !store->HasKey("Coins");
    const bool otherTampered = !store->HasKey("Other");
    EXPECT_NE(coinsTampered, otherTampered) << "exactly the edited row is rejected";
    const char* tampered = coinsTampered ? "Coins" : "Other";
    EXPECT_EQ(store->GetInt(tampered, -1), -1);
    EXPECT_EQ(store->GetInt(coinsTampered ? "Other" : "Coins"), coinsTampered ? 7 : 100);
    EXPECT_EQ(log.errors.size(), 1u) << "one error, however often the key is read";

    // The next write of the key replaces the rejected row.
    store->SetInt(tampered, 5);
    ASSERT_TRUE(store->Flush());
    Reopen();
    EXPECT_EQ(store->GetInt(tampered), 5);
    // Still the one error from before: the rewritten row is accepted, so the second Reopen adds
    // nothing to the same log.
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(SecureStoreTest, ValuesSwappedBetweenKeysAreRejected) {
    store->SetInt("Gems", 5);
    store->SetInt("Keys", 99999);
    ASSERT_TRUE(store->Flush());
    store.reset();
    EditStoreFile(File(), [](sqlite3* db) {
        // The update reads from this copy, because rows in kv change while it runs. Each row then
        // takes an intact value from some other row.
        Exec(db, "CREATE TEMP TABLE t AS SELECT k, v FROM kv");
        Exec(db, "UPDATE kv SET v = (SELECT v FROM t WHERE t.k <> kv.k)");
    });
    LogCapture log;
    Reopen();
    // The moved values are undamaged, so they can be refused only because each is bound to the key
    // it was stored under.
    EXPECT_FALSE(store->HasKey("Gems"));
    EXPECT_FALSE(store->HasKey("Keys"));
    EXPECT_EQ(store->GetInt("Gems"), 0);
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(SecureStoreTest, TruncatedOrForeignRowsAreRejectedWithoutCrash) {
    store->SetString("a", "value");
    store->SetString("b", "value");
    store->SetString("c", "value");
    ASSERT_TRUE(store->Flush());
    store.reset();
    EditStoreFile(File(), [](sqlite3* db) {
        // Changing v leaves k alone, so the smallest and largest k are two different rows. One
        // gets an empty value and the other a single byte.
        Exec(db, "UPDATE kv SET v = x'' WHERE k = (SELECT min(k) FROM kv)");
        Exec(db, "UPDATE kv SET v = x'01' WHERE k = (SELECT max(k) FROM kv)");
        // Inserted last on purpose: its short key could sort first, and min(k) would then pick it
        // instead of a row the store wrote. It also holds an integer where the other rows hold
        // blobs.
        Exec(db, "INSERT INTO kv VALUES (x'00', 42)");
    });
    LogCapture log;
    Reopen();
    int present = 0;
    // Counts the survivors without naming them, because which names sort first and last in the
    // file depends on the stored form of the keys.
    for (const char* name : {"a", "b", "c"}) present += store->HasKey(name);
    EXPECT_EQ(present, 1);
    EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(SecureStoreTest, AnotherKeySeesNothingAndDestroysNothing) {
    store->SetInt("Level", 12);
    ASSERT_TRUE(store->Flush());
    Reopen(KeyOf(2));
    EXPECT_FALSE(store->HasKey("Level"));
    // Writes the same name under the second key. As the first key still reads 12 afterwards, the
    // two writes must land in separate rows.
    store->SetInt("Level", 1);
    ASSERT_TRUE(store->Flush());
    Reopen(KeyOf(1));
    EXPECT_EQ(store->GetInt("Level"), 12);
}

// A store written before the key check existed: its values read, it is reported once,
// and the check is added when the first value opens, so later starts are quiet.
TEST_F(SecureStoreTest, AStoreWithoutTheKeyCheckGainsItOnceAValueOpens) {
    // The text is long so that its row can't be the shortest one, which the edit below deletes.
    store->SetString("Campaign", std::string(200, 'x'));
    ASSERT_TRUE(store->Flush());
    store.reset();
    // The check is the shortest row: a sealed bool beside a long text.
    EditStoreFile(File(), [](sqlite3* db) {
        Exec(db, "DELETE FROM kv WHERE length(v) = (SELECT min(length(v)) FROM kv)");
    });
    {
        LogCapture log;
        Reopen();
        ASSERT_EQ(log.errors.size(), 1u);
        EXPECT_NE(log.errors[0].find("no check of the store key"), std::string::npos) << log.errors[0];
        // Reading the value is part of the set-up: a value that opens proves the key is right. The
        // test makes no Flush call after it, yet the next start must already find the check in the
        // file.
        EXPECT_EQ(store->GetString("Campaign"), std::string(200, 'x'));
    }
    LogCapture log;
    Reopen();
    // The message is evaluated only when the expectation fails, so front() isn't called on an
    // empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(store->GetString("Campaign"), std::string(200, 'x'));
}

TEST_F(SecureStoreTest, OtherTypeReadsAsDefaultButCountsAsPresent) {
    store->SetDouble("StartTime", 1.5);
    EXPECT_TRUE(store->HasKey("StartTime"));
    // The stored 1.5 is not rounded to an int or turned into text: each getter of another type
    // returns the default it was given.
    EXPECT_EQ(store->GetInt("StartTime", 3), 3);
    EXPECT_EQ(store->GetString("StartTime", "x"), "x");
    EXPECT_FALSE(store->GetBool("StartTime", false));
}

TEST_F(SecureStoreTest, DeleteIsPendingUntilFlushed) {
    store->SetBool("Active", true);
    store->SetBool("Ready", true);
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasPendingChanges());
    store->DeleteKey("Active");
    EXPECT_FALSE(store->HasKey("Active"));
    EXPECT_TRUE(store->HasPendingChanges());
    // Closes the store with the delete still pending, so the row must be there again after
    // opening.
    Reopen();
    EXPECT_TRUE(store->HasKey("Active")) << "an unflushed delete is not on disk";
    store->DeleteKey("Active");
    ASSERT_TRUE(store->Flush());
    Reopen();
    EXPECT_FALSE(store->HasKey("Active"));
    EXPECT_TRUE(store->GetBool("Ready"));
}

TEST_F(SecureStoreTest, DeletingARejectedRowRemovesItFromTheFile) {
    store->SetInt("x", 1);
    ASSERT_TRUE(store->Flush());
    store.reset();
    // Without a WHERE clause this overwrites the value in each row with zeros, which can't pass as
    // a sealed value.
    EditStoreFile(File(), [](sqlite3* db) { Exec(db, "UPDATE kv SET v = zeroblob(60)"); });
    {
        LogCapture log;
        Reopen();
        // The row already reads as absent, but the delete must still be written. If it were
        // skipped for a key that seems missing, the bad row would stay and be reported at each
        // start.
        store->DeleteKey("x");
        ASSERT_TRUE(store->Flush());
    }
    // A new capture leaves the errors of the first opening behind, so it sees only whether the
    // cleaned file opens quietly.
    LogCapture log;
    Reopen();
    EXPECT_FALSE(store->HasKey("x"));
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
