#include "StoreTestSupport.h"
#include "platform/core/Clock.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "platform/store/StoreBackups.h"
#include "support/LogCapture.h"

using engine::PlainStore;
using engine::SecureStore;
using engine::StoreBackups;

namespace {

constexpr int KeyCount = 20;
const engine::StoreKey Key{3};

// Every key of a store holds one generation; -1 when they disagree (a half-applied write).
template <typename Store>
int Generation(const Store& store) {
    const int generation = store.GetInt("v0", 0);
    for (int i = 1; i < KeyCount; ++i)
        if (store.GetInt("v" + std::to_string(i), 0) != generation) return -1;
    return generation;
}

// Writes a generation into both stores, flushes, and puts them into the backups: a new
// day's copy (rotating the oldest day away), every third round a copy before a replace.
[[noreturn]] void RotateForever(const engine::DataFolder& folder, int reportFd) {
    auto plain = PlainStore::Open(folder);
    auto secure = SecureStore::Open(folder, Key);
    if (!plain || !secure) _exit(3);
    engine::FakeClock clock;
    StoreBackups backups(folder, *plain, *secure, clock);
    for (int generation = plain->GetInt("v0", 0) + 1;; ++generation) {
        for (int i = 0; i < KeyCount; ++i) {
            plain->SetInt("v" + std::to_string(i), generation);
            secure->SetInt("v" + std::to_string(i), generation);
        }
        if (!plain->Flush() || !secure->Flush()) _exit(4);
        clock.Advance(86400);
        if (!backups.KeepSave() || (generation % 3 == 0 && !backups.KeepBeforeReplace())) _exit(5);
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(6);
    }
}

TEST(StoreBackupsCrash, AfterSigkillDuringTheRotationTheStoresAndEveryBackupOpenWithOneGeneration) {
    StoreFolder dir;
    std::mt19937 random(2026);
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // After the first whole rotation, then somewhere in the copies, renames and
        // removals of the ones that follow.
        const std::optional<int> reported = KillAfterFirstReport(
            [&](int reportFd) { RotateForever(dir.folder, reportFd); }, random, std::chrono::microseconds(150000));
        ASSERT_TRUE(reported);
        const int rotated = *reported;

        LogCapture log;
        auto plain = PlainStore::Open(dir.folder);
        auto secure = SecureStore::Open(dir.folder, Key);
        ASSERT_TRUE(plain && secure) << "the stores always open";
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        // The last reported generation, or the next one written before the kill; the
        // stores are flushed one after the other, so the secure one may be one behind.
        const int live = Generation(*plain), liveSecure = Generation(*secure);
        EXPECT_GE(live, rotated);
        EXPECT_LE(live, rotated + 1);
        EXPECT_TRUE(liveSecure == live || liveSecure == live - 1) << liveSecure << " beside " << live;

        const auto backups = StoreBackups::List(dir.folder);
        // A kill between a new backup's rename and the rotation leaves one more until the next save.
        EXPECT_GE(backups.size(), 1u);
        EXPECT_LE(backups.size(), 2u * StoreBackups::Kept + 1);
        for (const auto& backup : backups) {
            SCOPED_TRACE(backup.folder.filename().string());
            StoreFolder copy;
            for (const char* name : {PlainStore::FileName, SecureStore::FileName})
                WriteBytes(copy.File(name), ReadBytes(backup.folder / name));
            auto plainCopy = PlainStore::Open(copy.folder);
            auto secureCopy = SecureStore::Open(copy.folder, Key);
            ASSERT_TRUE(plainCopy && secureCopy);
            EXPECT_FALSE(plainCopy->FoundDamaged() || secureCopy->FoundDamaged()) << "every backup opens";
            const int kept = Generation(*plainCopy);
            EXPECT_GT(kept, 0);
            EXPECT_LE(kept, live);
            EXPECT_EQ(Generation(*secureCopy), kept) << "both stores of a backup are of one save";
        }
    }
}

// Restores two backups in turn, reporting each whole restore.
[[noreturn]] void RestoreForever(const engine::DataFolder& folder, int reportFd) {
    const auto backups = StoreBackups::List(folder);
    for (int round = 1;; ++round) {
        if (!StoreBackups::Restore(folder, backups[round % 2])) _exit(3);
        if (write(reportFd, &round, sizeof round) != sizeof round) _exit(4);
    }
}

TEST(StoreBackupsCrash, AfterSigkillDuringARestoreEachStoreHoldsTheOldOrTheRestoredGeneration) {
    StoreFolder dir;
    {
        auto plain = PlainStore::Open(dir.folder);
        auto secure = SecureStore::Open(dir.folder, Key);
        engine::FakeClock clock;
        StoreBackups backups(dir.folder, *plain, *secure, clock);
        for (int generation : {1, 2}) {
            for (int i = 0; i < KeyCount; ++i) {
                plain->SetInt("v" + std::to_string(i), generation);
                secure->SetInt("v" + std::to_string(i), generation);
            }
            ASSERT_TRUE(backups.KeepBeforeReplace());
        }
    }
    std::mt19937 random(25);
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        ASSERT_TRUE(KillAfterFirstReport([&](int reportFd) { RestoreForever(dir.folder, reportFd); }, random,
                                         std::chrono::microseconds(100000)));

        LogCapture log;
        auto plain = PlainStore::Open(dir.folder);
        auto secure = SecureStore::Open(dir.folder, Key);
        ASSERT_TRUE(plain && secure);
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        for (int generation : {Generation(*plain), Generation(*secure)})
            EXPECT_TRUE(generation == 1 || generation == 2) << generation;
    }
}

}  // namespace
