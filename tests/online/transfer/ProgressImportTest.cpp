/*
 * Checks that imported progress replaces the plain and the secure store completely or not at all,
 * even when the process dies on the way. Stage leaves the code in a pending file, and ApplyPending
 * later writes it to both stores and removes the file. The two stores can't change in one step, so
 * the pending file is what lets the next start finish a half-done import. The kill test forks a
 * child that does this work, ends it at a random moment, and then examines the folder as a new
 * start would.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "online/transfer/ProgressCode.h"
#include "online/transfer/ProgressImport.h"
#include "online/transfer/ProgressStores.h"
#include "platform/core/TextFile.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace {

// Every opening of the secure store here, in the child as well, passes this same key, so each can
// read what another wrote.
const engine::StoreKey DeviceKey{7, 7, 7};
constexpr int KeyCount = 80;

// Old and new progress differ in every value, and each holds keys the other lacks.
ProgressValues Generation(int n) {
    ProgressValues values;
    // The generation number shows in each value: for n = 2 and i = 5 the entries are p5 = 2005, t5
    // = 200 times 'c' and then "5", s5 = 2005 and d5 = 2.5. A single value left from the other
    // generation is therefore visible.
    for (int i = 0; i < KeyCount; ++i) {
        values.plain.emplace_back("p" + std::to_string(i), n * 1000 + i);
        values.plain.emplace_back("t" + std::to_string(i), std::string(200, char('a' + n)) + std::to_string(i));
        values.secure.emplace_back("s" + std::to_string(i), n * 1000 + i);
        values.secure.emplace_back("d" + std::to_string(i), n + i / 10.0);
    }
    values.plain.emplace_back("only" + std::to_string(n), std::string("x"));
    values.secure.emplace_back("only" + std::to_string(n), true);
    // The tests compare whole lists with ==, so the order must match what Collect returns; as
    // strings, "p10" comes before "p2".
    std::sort(values.plain.begin(), values.plain.end());
    std::sort(values.secure.begin(), values.secure.end());
    return values;
}

// One data folder whose methods open the stores afresh on each call and close them on return, so a
// reading comes from the files, as after a restart. The temporary folder is declared first because
// the data folder is opened from its path, and it is destroyed last for the same reason.
struct Folder {
    TempFolder temp;
    engine::DataFolder folder = *engine::DataFolder::Open(temp.Path());

    void Write(const ProgressValues& values) {
        auto plain = engine::PlainStore::Open(folder);
        auto secure = engine::SecureStore::Open(folder, DeviceKey);
        ASSERT_TRUE(ProgressStores::Replace(*plain, *secure, values));
    }
    // What the stores hold of the names in `names` (as a game that knows them reads them).
    ProgressValues Read(const ProgressValues& names) {
        auto plain = engine::PlainStore::Open(folder);
        auto secure = engine::SecureStore::Open(folder, DeviceKey);
        EXPECT_TRUE(plain && secure) << "the stores must always open";
        // A failed EXPECT doesn't leave the function, so this keeps the lines below from using a
        // store that did not open.
        if (!plain || !secure) return {};
        // The result is dropped; the call tells the store the name ahead of Collect, which gets no
        // list of names itself.
        for (const auto& entry : names.secure) secure->HasKey(entry.first);
        return ProgressStores::Collect(*plain, *secure);
    }
    bool Apply() {
        auto plain = engine::PlainStore::Open(folder);
        auto secure = engine::SecureStore::Open(folder, DeviceKey);
        return ProgressImport::ApplyPending(folder, *plain, *secure);
    }
    bool Exists(const char* name) const { return std::filesystem::exists(folder.File(name)); }
};

// What an import leaves: the values, and the mark that tells the player.
ProgressValues Imported(ProgressValues values) {
    // The mark is added at the end, so the list has to be sorted again before it can be compared.
    values.plain.emplace_back(ProgressImport::ImportedKey, 1);
    std::sort(values.plain.begin(), values.plain.end());
    return values;
}

// Serves only as a list of names to ask for. It is unsorted and holds shared names twice, so it
// can't be compared with what a store returns.
ProgressValues Union(const ProgressValues& a, const ProgressValues& b) {
    ProgressValues both = a;
    both.plain.insert(both.plain.end(), b.plain.begin(), b.plain.end());
    both.secure.insert(both.secure.end(), b.secure.begin(), b.secure.end());
    return both;
}

TEST(ProgressImport, AStagedCodeReplacesBothStoresAtTheNextOpening) {
    Folder dir;
    dir.Write(Generation(1));
    ASSERT_TRUE(ProgressImport::Stage(dir.folder, ProgressCode::Encode(Generation(2))));
    EXPECT_EQ(dir.Read(Generation(1)), Generation(1)) << "staging alone changes nothing";
    EXPECT_TRUE(dir.Apply());
    EXPECT_FALSE(dir.Exists(ProgressImport::PendingFile));
    // Asks for the names of both generations, so an old secure entry that survived the import,
    // such as "only1", would turn up.
    EXPECT_EQ(dir.Read(Union(Generation(1), Generation(2))), Imported(Generation(2)));
    EXPECT_FALSE(dir.Apply()) << "applied once only";
}

TEST(ProgressImport, AStagedCodeThatNoLongerReadsIsSetAsideAndChangesNothing) {
    // The first text has the right prefix but far too short a body; the second has no prefix at
    // all.
    for (const std::string& staged : {std::string("FORGE1:AAAA"), std::string("not a code")}) {
        Folder dir;
        dir.Write(Generation(1));
        std::string error;
        // Written directly instead of through Stage, so that ApplyPending meets a text that Encode
        // did not make.
        ASSERT_TRUE(engine::WriteTextFileAtomically(dir.folder.File(ProgressImport::PendingFile), staged, error));
        LogCapture log;
        EXPECT_FALSE(dir.Apply());
        EXPECT_EQ(log.errors.size(), 1u);
        EXPECT_FALSE(dir.Exists(ProgressImport::PendingFile)) << "not retried at every start";
        EXPECT_TRUE(dir.Exists(ProgressImport::DamagedFile));
        EXPECT_EQ(dir.Read(Generation(1)), Generation(1));
    }
}

// The child stages the new progress and applies it as the game's import does; the parent
// kills it at a random moment of that work.
[[noreturn]] void ImportInChild(const engine::DataFolder& folder, const std::string& code, int reportFd) {
    engine::Log::SetOutputEnabled(false);
    const char started = 1;
    // Sent before any work, so the parent's clock starts together with the import.
    if (write(reportFd, &started, 1) != 1) _exit(5);
    // The exit codes tell the failed step: 5 for the report, 3 for staging, 4 for opening or
    // applying. _exit runs no destructors, so the child doesn't remove the temporary folder that
    // the parent still needs, and it doesn't flush output buffers inherited from the parent.
    if (!ProgressImport::Stage(folder, code)) _exit(3);
    auto plain = engine::PlainStore::Open(folder);
    auto secure = engine::SecureStore::Open(folder, DeviceKey);
    if (!plain || !secure || !ProgressImport::ApplyPending(folder, *plain, *secure)) _exit(4);
    _exit(0);
}

TEST(ProgressImport, ASigkillAtAnyMomentLeavesEveryValueOldOrNewAndTheNextStartFinishes) {
    const ProgressValues before = Generation(1), after = Imported(Generation(2)), names = Union(before, after);
    const std::string code = ProgressCode::Encode(Generation(2));
    // The fixed seed repeats the random numbers, but not the moments of the kills, which also
    // depend on the measured span.
    std::mt19937 random(2026);
    // An import left to finish shows how long one takes on this machine; the kills fall
    // within that span (and a little past it), whatever the machine's speed.
    std::chrono::microseconds span{0};
    int killedMidway = 0;
    constexpr int Trials = 40;
    // Trial 0 measures and isn't killed, so there are 41 runs with 40 kills.
    for (int trial = 0; trial <= Trials; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        Folder dir;
        dir.Write(before);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            ImportInChild(dir.folder, code, fds[1]);
        }
        // With this copy of the write end closed, the read below returns 0 if the child dies
        // early, instead of waiting forever.
        close(fds[1]);
        char started = 0;
        ASSERT_EQ(read(fds[0], &started, 1), 1) << "the child reported no start";
        const auto reported = std::chrono::steady_clock::now();
        int status = 0;
        if (trial == 0) {
            waitpid(child, &status, 0);
            span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - reported);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the import itself fails";
        } else {
            // Sleeps from nothing up to 5/4 of the span: 8000 microseconds give 0 to 10000. The
            // added 1 also keeps the divisor above zero.
            std::this_thread::sleep_for(std::chrono::microseconds(random() % (span.count() * 5 / 4 + 1)));
            // A child that has already finished keeps its process id until waitpid, so the signal
            // can't hit another process; such a trial isn't counted as killed.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            killedMidway += WIFSIGNALED(status);
        }
        close(fds[0]);

        // Right after the kill: every value is the old or the new one, store by store.
        const ProgressValues found = dir.Read(names);
        // Each store is compared as a whole. One may be new while the other is still old, but only
        // as long as the pending file exists, which the check on staged covers.
        EXPECT_TRUE(found.plain == before.plain || found.plain == after.plain) << "plain store mixed";
        EXPECT_TRUE(found.secure == before.secure || found.secure == after.secure) << "secure store mixed";
        // Must be read before Apply below, which removes the file.
        const bool staged = dir.Exists(ProgressImport::PendingFile);
        if (!staged) {
            EXPECT_TRUE(found == before || found == after) << "the stores disagree with nothing staged";
        }
        // The next start finishes what was staged; an import never staged changes nothing.
        dir.Apply();
        const ProgressValues next = dir.Read(names);
        // The condition is (staged || plain is new). A kill before staging leaves neither, so the
        // old values are expected; a kill after the pending file was removed leaves new stores, so
        // the new ones are.
        EXPECT_EQ(next, staged || found.plain == after.plain ? after : before);
        EXPECT_FALSE(dir.Exists(ProgressImport::DamagedFile)) << "a staged code is whole or absent";
    }
    EXPECT_GT(killedMidway, 0) << "no kill landed before the import ended";
}

}  // namespace
