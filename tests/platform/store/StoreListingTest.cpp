/*
 * Checks what the stores list of their contents: the plain store gives every value by name, while
 * the secure store can name only the keys it was asked for or given since it was opened, and
 * counts the other rows. The last test replaces the whole contents and checks the result both in
 * memory and after opening the file again.
 */
#include "StoreTestSupport.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "support/LogCapture.h"

using engine::PlainStore;
using engine::SecureStore;

namespace {

const engine::StoreKey Key{4, 2};

TEST(StoreListing, PlainValuesAreWhatTheStoreHoldsFlushedOrNot) {
    StoreFolder dir;
    {
        auto store = PlainStore::Open(dir.folder);
        store->SetString("b", "flushed");
        store->SetInt("gone", 1);
        ASSERT_TRUE(store->Flush());
    }
    auto store = PlainStore::Open(dir.folder);
    store->SetInt("a", 5);
    store->DeleteKey("gone");
    // "a" is not flushed yet and "gone" is deleted only in memory, so the list must combine the
    // file with the pending changes.
    const std::vector<std::pair<std::string, PlainStore::Value>> expected = {{"a", 5}, {"b", std::string("flushed")}};
    EXPECT_EQ(store->Values(), expected);
}

TEST(StoreListing, SecureValuesAreThoseMetByNameAndTheRestAreCounted) {
    StoreFolder dir;
    {
        auto store = SecureStore::Open(dir.folder, Key);
        store->SetInt("stage", 3);
        store->SetString("inventory", "[]");
        store->SetBool("ready", true);
        ASSERT_TRUE(store->Flush());
    }
    auto store = SecureStore::Open(dir.folder, Key);
    EXPECT_TRUE(store->KnownValues().empty());
    EXPECT_EQ(store->UnnamedRows(), 3u);
    store->GetInt("stage");
    // A lookup that finds nothing must not add its name to the list.
    store->GetInt("never written");
    store->SetDouble("time", 2.5);
    const std::vector<std::pair<std::string, SecureStore::Value>> expected = {{"stage", 3}, {"time", 2.5}};
    EXPECT_EQ(store->KnownValues(), expected);
    // Of the three rows in the file only "stage" has been named, which leaves two; "time" is new
    // and known by name.
    EXPECT_EQ(store->UnnamedRows(), 2u);
}

TEST(StoreListing, ReplaceAllLeavesOnlyTheNewValuesInMemoryAndFile) {
    StoreFolder dir;
    {
        auto store = SecureStore::Open(dir.folder, Key);
        store->SetInt("old", 1);
        store->SetInt("both", 1);
        ASSERT_TRUE(store->Flush());
    }
    auto store = SecureStore::Open(dir.folder, Key);
    // Still pending when the contents are replaced, so it must reach neither the list nor the
    // file.
    store->SetInt("unflushed", 9);
    const std::vector<std::pair<std::string, SecureStore::Value>> fresh = {{"both", 2}, {"new", std::string("x")}};
    ASSERT_TRUE(store->ReplaceAll(fresh));
    EXPECT_EQ(store->KnownValues(), fresh);
    EXPECT_FALSE(store->HasPendingChanges());
    EXPECT_EQ(store->UnnamedRows(), 0u);

    LogCapture log;
    auto reopened = SecureStore::Open(dir.folder, Key);
    EXPECT_TRUE(log.errors.empty()) << "the replaced file keeps its key check: " << log.errors.front();
    // The names are unknown again after opening, so both new rows count as unnamed until they are
    // looked up below.
    EXPECT_EQ(reopened->UnnamedRows(), 2u);
    EXPECT_FALSE(reopened->HasKey("old"));
    EXPECT_FALSE(reopened->HasKey("unflushed"));
    EXPECT_EQ(reopened->GetInt("both"), 2);
    EXPECT_EQ(reopened->GetString("new"), "x");
}

}  // namespace
