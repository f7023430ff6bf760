/*
 * Spoils the file of a closed store in several ways and checks that opening it still gives a
 * working, empty store, with the spoiled bytes kept in a file beside it and an error logged. One
 * template runs the whole table of damages against either store type, then writes a value and
 * reopens to show that the fresh store lasts. Single tests cover a file of no bytes and damage
 * that happens again and again.
 */
#include <random>

#include "StoreTestSupport.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "support/LogCapture.h"

using engine::PlainStore;
using engine::SecureStore;

namespace {

// A damaged store file, as a crash of the disk, a bad copy or a curious player leaves it.
struct Damage {
    const char* name;
    // Called with the store closed; rewrites the file at the given path in place.
    std::function<void(const std::filesystem::path&)> apply;
};

std::string Garbage(size_t size) {
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    return bytes;
}

const Damage damages[] = {
    {"random bytes", [](const auto& file) { WriteBytes(file, Garbage(20000)); }},
    {"a text file", [](const auto& file) { WriteBytes(file, "{\"this\": \"is not a store\"}\n"); }},
    {"a foreign SQLite schema",
     [](const auto& file) {
         // Without the removal SQLite would open the existing store, and creating a second kv
         // table in it would fail.
         std::filesystem::remove(file);
         EditStoreFile(file,
                       [](sqlite3* db) { Exec(db, "CREATE TABLE kv(name TEXT, size INTEGER, extra)"); });
     }},
    {"garbage over the middle pages",
     [](const auto& file) {
         std::string bytes = ReadBytes(file);
         // Bytes 4096 to 12287 are overwritten, so the file must be longer than 12288 for the
         // start and the tail to stay as they were.
         ASSERT_GT(bytes.size(), 3 * 4096u);
         bytes.replace(4096, 2 * 4096, Garbage(2 * 4096));
         WriteBytes(file, bytes);
     }},
    {"cut in half",
     [](const auto& file) {
         std::string bytes = ReadBytes(file);
         WriteBytes(file, bytes.substr(0, bytes.size() / 2));
     }},
};

// Matches on the start of the name, so whatever follows ".damaged-" is accepted.
std::vector<std::filesystem::path> AsideFiles(const std::filesystem::path& folder, const std::string& name) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().starts_with(name + ".damaged-")) found.push_back(entry.path());
    return found;
}

// The key pack is empty for the plain store and holds one StoreKey for the secure one.
template <typename Store, typename... Key>
void CheckDamageHandled(Key... key) {
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        StoreFolder dir;
        const auto file = dir.File(Store::FileName);
        {
            auto store = Store::Open(dir.folder, key...);
            ASSERT_TRUE(store);
            // The values alone come to 40000 bytes, which gives the damage to the middle pages a
            // file long enough to work on.
            for (int i = 0; i < 2000; ++i) store->SetString("key" + std::to_string(i), std::string(20, 'v'));
            ASSERT_TRUE(store->Flush());
        }
        damage.apply(file);
        // Read after the damage and before the next open, to compare with the file set aside.
        const std::string damagedBytes = ReadBytes(file);

        LogCapture log;
        auto store = Store::Open(dir.folder, key...);
        ASSERT_TRUE(store) << "a damaged file must not stop the game";
        EXPECT_FALSE(store->HasKey("key1"));
        EXPECT_FALSE(log.errors.empty());
        const auto aside = AsideFiles(dir.temp.Path(), Store::FileName);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_TRUE(ReadBytes(aside[0]) == damagedBytes) << "the damaged file is kept as it was";

        store->SetInt("fresh", 1);
        ASSERT_TRUE(store->Flush());
        // Closed first, because the assignment below would otherwise open the file again while the
        // old store still held it.
        store.reset();
        store = Store::Open(dir.folder, key...);
        EXPECT_EQ(store->GetInt("fresh"), 1);
    }
}

TEST(StoreDamage, PlainStoreKeepsTheDamagedFileAsideAndStartsEmpty) {
    CheckDamageHandled<PlainStore>();
}

TEST(StoreDamage, SecureStoreKeepsTheDamagedFileAsideAndStartsEmpty) {
    CheckDamageHandled<SecureStore>(engine::StoreKey{});
}

// A fresh store writes its schema at once, so a file of no bytes lost what it held.
TEST(StoreDamage, AnEmptyFileIsLoggedAndKeptAsideLikeDamage) {
    StoreFolder dir;
    WriteBytes(dir.File(PlainStore::FileName), "");
    LogCapture log;
    auto store = PlainStore::Open(dir.folder);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->FoundDamaged());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("empty: 0 bytes"), std::string::npos) << log.errors[0];
    EXPECT_EQ(AsideFiles(dir.temp.Path(), PlainStore::FileName).size(), 1u);
    store.reset();
    LogCapture again;
    EXPECT_FALSE(PlainStore::Open(dir.folder)->FoundDamaged()) << "the fresh store is not empty";
    EXPECT_TRUE(again.errors.empty());
}

TEST(StoreDamage, RepeatedDamageKeepsEveryCopy) {
    StoreFolder dir;
    LogCapture log;
    // Each round overwrites the fresh store left by the round before, so three files aside show
    // that a later one does not replace an earlier one.
    for (int i = 0; i < 3; ++i) {
        WriteBytes(dir.File(PlainStore::FileName), "not a database " + std::to_string(i));
        ASSERT_TRUE(PlainStore::Open(dir.folder));
    }
    EXPECT_EQ(AsideFiles(dir.temp.Path(), PlainStore::FileName).size(), 3u);
}

}  // namespace
