/*
 * Exercises PlainStore through its file: values are set, flushed, and read back by a second store
 * opened on the same folder. Sets and deletes change memory at once but reach the file only with
 * Flush, so closing without it is how the tests show that changes are lost. The fixture opens a
 * store in a new folder for each test.
 */
#include "platform/store/PlainStore.h"

#include <climits>

#include "StoreTestSupport.h"
#include "support/LogCapture.h"

using engine::PlainStore;

namespace {

class PlainStoreTest : public ::testing::Test {
protected:
    // The reset comes first so that the old store is closed before the file is opened again; a
    // plain assignment would have both open at once. Changes not flushed by then are dropped.
    void Reopen() {
        store.reset();
        store = PlainStore::Open(dir.folder);
    }
    // Declared before store, which is opened from it, and so destroyed after the store has closed.
    StoreFolder dir;
    std::unique_ptr<PlainStore> store = PlainStore::Open(dir.folder);
};

TEST_F(PlainStoreTest, FlushedValuesSurviveReopenByteForByte) {
    const std::string persian = "ذخیره‌ی بازی";
    // The explicit length keeps the bytes after the embedded zero, and \xff is not valid UTF-8. A
    // store that treats values as C strings or checked text would fail here.
    const std::string binary("a\0b\xff", 4);
    const std::string large(1 << 20, 'x');
    // The quote would end a string literal if keys were pasted into the SQL text. The key must
    // come back as ordinary data, with the other rows untouched.
    const std::string hostileKey = "'; DROP TABLE kv; --";
    ASSERT_TRUE(store);
    store->SetInt("min", INT_MIN);
    store->SetInt("max", INT_MAX);
    store->SetInt("zero", 0);
    store->SetString("Data", persian);
    store->SetString("binary", binary);
    store->SetString("empty", "");
    store->SetString("large", large);
    store->SetInt(hostileKey, 7);
    store->SetString(persian, "کلید فارسی");
    ASSERT_TRUE(store->Flush());

    Reopen();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("min"), INT_MIN);
    EXPECT_EQ(store->GetInt("max"), INT_MAX);
    // HasKey tells a stored zero from a missing key. The empty string below is read with a
    // non-empty default for the same reason.
    EXPECT_TRUE(store->HasKey("zero"));
    EXPECT_EQ(store->GetString("Data"), persian);
    EXPECT_EQ(store->GetString("binary"), binary);
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_EQ(store->GetString("large"), large);
    EXPECT_EQ(store->GetInt(hostileKey), 7);
    EXPECT_EQ(store->GetString(persian), "کلید فارسی");
}

TEST_F(PlainStoreTest, OnlyFlushedChangesReachTheFile) {
    store->SetInt("kept", 1);
    ASSERT_TRUE(store->Flush());
    EXPECT_FALSE(store->HasPendingChanges());
    store->SetInt("kept", 2);
    store->SetInt("lost", 3);
    EXPECT_TRUE(store->HasPendingChanges());
    EXPECT_EQ(store->GetInt("kept"), 2);  // memory is current before the flush

    // Reopening without a flush returns to the last flushed state: kept is 1 again, not 2, and
    // lost was never written.
    Reopen();
    EXPECT_EQ(store->GetInt("kept"), 1);
    EXPECT_FALSE(store->HasKey("lost"));
    EXPECT_FALSE(store->HasPendingChanges());
}

TEST_F(PlainStoreTest, MissingOrOtherTypeReadsAsTheDefault) {
    // The text looks like a number on purpose: it must not be converted, so GetInt returns the
    // default -1 and not 12.
    store->SetString("text", "12");
    store->SetInt("number", 12);
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetString("number", "none"), "none");
    EXPECT_EQ(store->GetInt("absent", 9), 9);
    EXPECT_EQ(store->GetString("absent", "d"), "d");
    store->SetInt("text", 5);  // a set of the other type replaces the value
    EXPECT_EQ(store->GetInt("text"), 5);
    EXPECT_EQ(store->GetString("text", "gone"), "gone");
}

TEST_F(PlainStoreTest, DeletesAreWrittenByTheNextFlush) {
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    ASSERT_TRUE(store->Flush());
    store->DeleteKey("a");
    EXPECT_FALSE(store->HasKey("a"));
    ASSERT_TRUE(store->Flush());
    Reopen();
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_EQ(store->GetInt("b"), 2);

    // Order matters within one flush: the delete has to reach the file before the later set, or it
    // would wipe out the new value too.
    store->DeleteAll();
    store->SetInt("after", 4);  // written after the DeleteAll, so it stays
    EXPECT_TRUE(store->HasPendingChanges());
    ASSERT_TRUE(store->Flush());
    Reopen();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_FALSE(store->HasKey("c"));
    EXPECT_EQ(store->GetInt("after"), 4);
}

TEST_F(PlainStoreTest, ReopeningWithoutChangesKeepsTheFileValid) {
    store->SetString("k", "v");
    ASSERT_TRUE(store->Flush());
    // Each round opens and closes the file with nothing to write, which must leave the saved value
    // readable.
    for (int i = 0; i < 3; ++i) Reopen();
    EXPECT_EQ(store->GetString("k"), "v");
}

TEST_F(PlainStoreTest, OpenFailsCleanlyWhenTheFileCannotBeMade) {
    // The fixture's store is closed first, so its file can be removed and a directory put in its
    // place.
    store.reset();
    std::filesystem::remove(dir.File(PlainStore::FileName));
    std::filesystem::create_directory(dir.File(PlainStore::FileName));  // a folder where the file belongs
    LogCapture log;
    // Failure shows as a null pointer and a logged error, so callers must test the result before
    // using it.
    EXPECT_EQ(PlainStore::Open(dir.folder), nullptr);
    EXPECT_FALSE(log.errors.empty());
    EXPECT_TRUE(
        std::filesystem::is_directory(dir.File(PlainStore::FileName)));  // not moved aside: not damage
}

}  // namespace
