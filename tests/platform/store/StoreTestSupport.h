#pragma once
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/store/DataFolder.h"
#include "support/TempFolder.h"

// Opens a store file directly, as a player poking at it with a SQLite tool would.
inline void EditStoreFile(const std::filesystem::path& file, const std::function<void(sqlite3*)>& edit) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    edit(db.get());
}

inline void Exec(sqlite3* db, const std::string& sql) {
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
    EXPECT_EQ(code, SQLITE_OK) << sql << ": " << (message ? message : "");
    sqlite3_free(message);
}

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// A temp folder opened as the data folder.
struct StoreFolder {
    TempFolder temp;
    engine::DataFolder folder = *engine::DataFolder::Open(temp.Path());
    std::filesystem::path File(const char* name) const { return folder.File(name); }
};

// Flips one bit of the value in the first row (by key order) of a store file.
inline void FlipBitOfFirstRow(sqlite3* db) {
    sqlite3_stmt* raw = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT k, v FROM kv ORDER BY k LIMIT 1", -1, &raw, nullptr), SQLITE_OK);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> select(raw, &sqlite3_finalize);
    ASSERT_EQ(sqlite3_step(select.get()), SQLITE_ROW);
    const std::string key(static_cast<const char*>(sqlite3_column_blob(select.get(), 0)),
                          static_cast<size_t>(sqlite3_column_bytes(select.get(), 0)));
    std::string value(static_cast<const char*>(sqlite3_column_blob(select.get(), 1)),
                      static_cast<size_t>(sqlite3_column_bytes(select.get(), 1)));
    ASSERT_FALSE(value.empty());
    value.back() = static_cast<char>(value.back() ^ 1);
    ASSERT_EQ(sqlite3_prepare_v2(db, "UPDATE kv SET v = ?1 WHERE k = ?2", -1, &raw, nullptr), SQLITE_OK);
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> update(raw, &sqlite3_finalize);
    sqlite3_bind_blob(update.get(), 1, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
    sqlite3_bind_blob(update.get(), 2, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(update.get()), SQLITE_DONE);
}

// Runs `work` in a child process that reports each whole step it ends (an int) on the file
// descriptor it is given and never returns. The kill lands after the first report, however
// slow the machine, then after a random delay below `maxDelay` somewhere in the steps that
// follow. The last step reported; nullopt, with the failure recorded, when the child
// reported nothing or stopped by itself.
inline std::optional<int> KillAfterFirstReport(const std::function<void(int reportFd)>& work, std::mt19937& random,
                                               std::chrono::microseconds maxDelay) {
    int fds[2];
    if (pipe(fds) != 0) {
        ADD_FAILURE() << "no pipe";
        return std::nullopt;
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        engine::Log::SetOutputEnabled(false);
        work(fds[1]);
        _exit(99);
    }
    close(fds[1]);
    int reported = 0, last = 0;
    const bool first = child > 0 && read(fds[0], &reported, sizeof reported) == sizeof reported;
    last = reported;
    std::this_thread::sleep_for(std::chrono::microseconds(random() % maxDelay.count()));
    int status = 0;
    if (child > 0) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    while (read(fds[0], &reported, sizeof reported) == sizeof reported) last = reported;
    close(fds[0]);
    if (child < 0 || !WIFSIGNALED(status)) {
        ADD_FAILURE() << "the child stopped by itself, exit " << WEXITSTATUS(status);
        return std::nullopt;
    }
    if (!first) {
        ADD_FAILURE() << "the child reported no step";
        return std::nullopt;
    }
    return last;
}
