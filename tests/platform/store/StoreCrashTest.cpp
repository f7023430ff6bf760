#include "StoreTestSupport.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "support/LogCapture.h"

using engine::PlainStore;
using engine::SecureStore;

namespace {

// Each flush writes one generation: every key holds the generation number, as int and as
// text, so a half-applied flush would show as keys that disagree.
constexpr int KeyCount = 60;

template <typename Store>
int ReadGeneration(const Store& store) {
    const int generation = store.GetInt("int0", 0);
    for (int i = 0; i < KeyCount; ++i) {
        // Generation 0: killed before the first flush landed, so no key exists yet.
        EXPECT_EQ(store.GetInt("int" + std::to_string(i), -1), generation == 0 ? -1 : generation) << "key " << i;
        EXPECT_EQ(store.GetString("text" + std::to_string(i), "-"),
                  generation == 0 ? "-" : std::to_string(generation))
            << "key " << i;
    }
    return generation;
}

template <typename Store, typename... Key>
[[noreturn]] void WriteForever(const engine::DataFolder& folder, int reportFd, Key... key) {
    auto store = Store::Open(folder, key...);
    if (!store) _exit(3);
    for (int generation = store->GetInt("int0", 0) + 1;; ++generation) {
        for (int i = 0; i < KeyCount; ++i) {
            store->SetInt("int" + std::to_string(i), generation);
            store->SetString("text" + std::to_string(i), std::to_string(generation));
        }
        if (!store->Flush()) _exit(4);
        // Reported only once the flush returned: this generation must survive the kill.
        if (write(reportFd, &generation, sizeof generation) != sizeof generation) _exit(5);
    }
}

template <typename Store, typename... Key>
void KillWhileFlushing(Key... key) {
    StoreFolder dir;
    std::mt19937 random(12345);
    int lastSeen = 0;
    int trialsThatWrote = 0;
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // The kill lands after the writer's first flush, then somewhere in the flushes that follow.
        const std::optional<int> reported = KillAfterFirstReport(
            [&](int reportFd) { WriteForever<Store>(dir.folder, reportFd, key...); }, random,
            std::chrono::microseconds(20000));
        ASSERT_TRUE(reported);
        const int flushed = *reported;

        LogCapture log;
        auto store = Store::Open(dir.folder, key...);
        ASSERT_TRUE(store) << "the store must always open";
        EXPECT_TRUE(log.errors.empty()) << log.errors.front();
        const int generation = ReadGeneration(*store);
        // What was flushed survives; at most the flush in progress at the kill also landed.
        EXPECT_GE(generation, flushed);
        EXPECT_LE(generation, flushed + 1);
        trialsThatWrote += generation > lastSeen;
        lastSeen = generation;
    }
    EXPECT_EQ(trialsThatWrote, 30) << "every kill lands after a flush";
}

TEST(StoreCrash, PlainStoreHoldsTheOldOrTheNewGenerationAfterSigkill) {
    KillWhileFlushing<PlainStore>();
}

TEST(StoreCrash, SecureStoreHoldsTheOldOrTheNewGenerationAfterSigkill) {
    KillWhileFlushing<SecureStore>(engine::StoreKey{9});
}

}  // namespace
