#include "platform/store/KeyValueFile.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/DurableFiles.h"

namespace engine {
namespace {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StmtFinalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using DbHandle = std::unique_ptr<sqlite3, DbCloser>;
using StmtHandle = std::unique_ptr<sqlite3_stmt, StmtFinalizer>;

// Why an open failed: a damaged file is put aside and replaced, anything else (no access,
// locked, disk full) is reported and the file is left alone.
enum class Failure { None, Damaged, Unavailable };

struct Attempt {
    Attempt() = default;
    Attempt(Failure f, std::string why) : failure(f), reason(std::move(why)) {}
    Failure failure = Failure::None;
    std::string reason;
    std::string rebuilt;   // what was repaired in a readable file, when something was
    bool damaged = false;  // a fresh store opened in place of a damaged one
};

bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_ERROR:  // a foreign schema: the table or its columns are not ours
        case SQLITE_MISMATCH:
        case SQLITE_FORMAT:
        case SQLITE_RANGE:
            return true;
        default:
            return false;
    }
}

Attempt FailWith(sqlite3* db, int code, const std::string& what) {
    return {IsDamage(code) ? Failure::Damaged : Failure::Unavailable,
            what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code))};
}

StmtHandle Prepare(sqlite3* db, const char* sql, int& code) {
    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    return StmtHandle(raw);
}

// Runs a statement to its end; `onRow` sees every result row.
template <typename OnRow>
int Run(sqlite3* db, const char* sql, OnRow&& onRow) {
    int code = SQLITE_OK;
    StmtHandle stmt = Prepare(db, sql, code);
    if (code != SQLITE_OK) return code;
    while ((code = sqlite3_step(stmt.get())) == SQLITE_ROW) onRow(stmt.get());
    return code == SQLITE_DONE ? SQLITE_OK : code;
}
int Run(sqlite3* db, const char* sql) {
    return Run(db, sql, [](sqlite3_stmt*) {});
}

std::string ColumnBytes(sqlite3_stmt* s, int column) {
    const void* data = sqlite3_column_blob(s, column);
    const int size = sqlite3_column_bytes(s, column);
    return data ? std::string(static_cast<const char*>(data), static_cast<size_t>(size)) : std::string();
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The store's own file and the WAL companions SQLite keeps beside it.
constexpr const char* Companions[] = {"", "-wal", "-shm"};

std::filesystem::path Companion(const std::filesystem::path& file, const char* suffix) {
    return file.string() + suffix;
}

// A name beside `file` that no earlier kept copy holds.
std::string FreeName(const std::filesystem::path& file, const char* label) {
    const std::string base = file.string() + "." + label + "-" + TimeStamp();
    std::error_code error;
    std::string target = base;
    for (int n = 2; std::filesystem::exists(target, error); ++n) target = base + "-" + std::to_string(n);
    return target;
}

// Moves the file and its WAL companions aside under one free name, so nothing of the
// damaged store is lost and a fresh one can be made in its place. Used when no copy as
// found could be taken: SQLite has then already merged the WAL into the file.
bool PutAside(const std::filesystem::path& file, std::string& newName) {
    const std::string target = FreeName(file, "damaged");
    std::error_code error;
    std::filesystem::rename(file, target, error);
    if (error) return false;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::filesystem::path companion = Companion(file, suffix);
        if (std::filesystem::exists(companion, error)) std::filesystem::rename(companion, target + suffix, error);
    }
    newName = target;
    return true;
}

// A byte copy of the store's files taken before SQLite opens them. Opening replays the WAL
// and closing merges it into the file, so a store kept aside after SQLite has read it is no
// longer the file as it was found; the copy is.
class AsFound {
public:
    explicit AsFound(std::filesystem::path file) : file_(std::move(file)), copy_(file_.string() + ".as-found") {}
    ~AsFound() { Drop(); }

    // False when a file exists that could not be copied (the disk is full, say).
    bool Take() {
        std::error_code error;
        for (const char* suffix : Companions) {
            const std::filesystem::path from = Companion(file_, suffix), to = Companion(copy_, suffix);
            std::filesystem::remove(to, error);
            if (std::filesystem::exists(from, error) && !CopyBytes(from, to)) return false;
        }
        return true;
    }

    // Syncs the copy and gives it a free `<file>.<label>-<time>` name; the name, or empty.
    std::string Keep(const char* label) {
        const std::string target = FreeName(file_, label);
        std::error_code error;
        for (const char* suffix : Companions) {
            const std::filesystem::path copy = Companion(copy_, suffix);
            if (!std::filesystem::exists(copy, error)) continue;
            if (!SyncToDisk(copy)) return {};
            std::filesystem::rename(copy, target + suffix, error);
            if (error) return {};
        }
        SyncToDisk(file_.parent_path());
        return target;
    }

    void Drop() {
        std::error_code error;
        for (const char* suffix : Companions) std::filesystem::remove(Companion(copy_, suffix), error);
    }

private:
    std::filesystem::path file_, copy_;
};

// Removes the store's files once they are kept elsewhere.
void RemoveStore(const std::filesystem::path& file) {
    std::error_code error;
    for (const char* suffix : Companions) std::filesystem::remove(Companion(file, suffix), error);
}

// A store file of no bytes (and no WAL to replay) held values once and lost them all: a
// fresh store never stays empty, its first open writes the schema.
bool IsEmptyFile(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (error || size != 0) return false;
    const auto walSize = std::filesystem::file_size(Companion(file, "-wal"), error);
    return error || walSize == 0;
}

}  // namespace

struct KeyValueFile::Handles {
    DbHandle db;
    StmtHandle begin, commit, rollback, upsert, erase, clear;
};

namespace {

Attempt TryOpen(const std::filesystem::path& file, KeyValueFile::Handles& h,
                std::vector<KeyValueFile::Row>& rows) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    h.db.reset(raw);
    if (code != SQLITE_OK) return FailWith(raw, code, "open");
    sqlite3* db = raw;
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    // Everything is read before the first write, so a file found to be foreign or damaged
    // is put aside exactly as it was found.
    std::string check;
    code = Run(db, "PRAGMA quick_check", [&](sqlite3_stmt* s) {
        if (check.empty()) check = ColumnBytes(s, 0);
    });
    if (code != SQLITE_OK) return FailWith(db, code, "integrity check");
    if (check != "ok") return {Failure::Damaged, "integrity check: " + check};

    int tables = 0, ours = 0;
    code = Run(db, "SELECT name = 'kv' FROM sqlite_schema WHERE type = 'table'", [&](sqlite3_stmt* s) {
        ++tables;
        ours += sqlite3_column_int(s, 0);
    });
    if (code != SQLITE_OK) return FailWith(db, code, "schema");
    if (tables > 0 && ours == 0) return {Failure::Damaged, "a database of another program"};

    const auto readRows = [&] {
        rows.clear();
        return Run(db, "SELECT k, v FROM kv", [&](sqlite3_stmt* s) {
            const int type = sqlite3_column_type(s, 1);
            if (type == SQLITE_INTEGER)
                rows.push_back({ColumnBytes(s, 0), sqlite3_column_int64(s, 1)});
            else if (type == SQLITE_BLOB || type == SQLITE_TEXT)
                rows.push_back({ColumnBytes(s, 0), ColumnBytes(s, 1)});
            else
                Log::Warning("Store: skipped a row of unexpected type in " + file.string());
        });
    };
    rows.clear();
    bool keyed = true;
    if (ours) {
        if ((code = readRows()) != SQLITE_OK) return FailWith(db, code, "read");
        // Our table has exactly the columns k and v, keyed by k alone.
        int columns = 0, keyColumns = 0;
        bool keyIsK = false;
        code = Run(db, "SELECT name, pk FROM pragma_table_info('kv')", [&](sqlite3_stmt* s) {
            ++columns;
            if (sqlite3_column_int(s, 1) > 0) {
                ++keyColumns;
                keyIsK = ColumnBytes(s, 0) == "k";
            }
        });
        if (code != SQLITE_OK) return FailWith(db, code, "schema");
        keyed = columns == 2 && keyColumns == 1 && keyIsK;
    }

    std::string mode;
    code = Run(db, "PRAGMA journal_mode=WAL", [&](sqlite3_stmt* s) { mode = ColumnBytes(s, 0); });
    if (code != SQLITE_OK) return FailWith(db, code, "journal mode");
    if (mode != "wal") return {Failure::Unavailable, "journal mode is " + mode + ", not wal"};
    if ((code = Run(db, "PRAGMA synchronous=FULL")) != SQLITE_OK) return FailWith(db, code, "synchronous");
    Attempt result;
    if (!keyed) {
        // A table that reads but is not keyed by k (made by a tool, say) keeps its values:
        // it is rebuilt with the key, the last of repeated keys winning, in one transaction.
        const size_t found = rows.size();
        code = Run(db, "BEGIN IMMEDIATE");
        for (const char* sql : {"CREATE TABLE kv_keyed(k PRIMARY KEY, v) WITHOUT ROWID",
                                "INSERT OR REPLACE INTO kv_keyed(k, v) SELECT CAST(k AS BLOB), v FROM kv "
                                "WHERE k IS NOT NULL",
                                "DROP TABLE kv", "ALTER TABLE kv_keyed RENAME TO kv", "COMMIT"})
            if (code == SQLITE_OK) code = Run(db, sql);
        if (code != SQLITE_OK) {
            Attempt failed = FailWith(db, code, "rebuilding the table with its key");
            if (!sqlite3_get_autocommit(db)) Run(db, "ROLLBACK");
            return failed;
        }
        if ((code = readRows()) != SQLITE_OK) return FailWith(db, code, "read");
        result.rebuilt = "its table had no key; rebuilt with the key, keeping its " + std::to_string(rows.size()) +
                         " values";
        if (found > rows.size())
            result.rebuilt += " (" + std::to_string(found - rows.size()) + " repeated keys kept their last value)";
    }
    if ((code = Run(db, "CREATE TABLE IF NOT EXISTS kv(k PRIMARY KEY, v) WITHOUT ROWID")) != SQLITE_OK)
        return FailWith(db, code, "schema");

    struct {
        StmtHandle* handle;
        const char* sql;
    } statements[] = {
        {&h.begin, "BEGIN IMMEDIATE"},
        {&h.commit, "COMMIT"},
        {&h.rollback, "ROLLBACK"},
        {&h.upsert, "INSERT INTO kv(k, v) VALUES(?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v"},
        {&h.erase, "DELETE FROM kv WHERE k = ?1"},
        {&h.clear, "DELETE FROM kv"}};
    for (auto& s : statements) {
        *s.handle = Prepare(db, s.sql, code);
        if (code != SQLITE_OK) return FailWith(db, code, "prepare");
    }
    return result;
}

}  // namespace

std::unique_ptr<KeyValueFile> KeyValueFile::Open(const std::filesystem::path& file, std::vector<Row>& rows) {
    AsFound found(file);
    const bool copied = found.Take();
    auto handles = std::make_unique<Handles>();
    Attempt attempt = IsEmptyFile(file) ? Attempt(Failure::Damaged, "the file is empty: 0 bytes")
                                        : TryOpen(file, *handles, rows);
    if (attempt.failure == Failure::Damaged) {
        handles = std::make_unique<Handles>();  // closes the file before it is moved
        std::string aside = copied ? found.Keep("damaged") : std::string();
        const bool exact = !aside.empty();
        if (exact)
            RemoveStore(file);
        else if (!PutAside(file, aside))
            aside.clear();
        if (aside.empty()) {
            Log::Error("Store: " + file.string() + " is damaged (" + attempt.reason +
                       ") and cannot be moved aside");
            return nullptr;
        }
        Log::Error("Store: " + file.string() + " is damaged (" + attempt.reason + "); kept as " + aside +
                   (exact ? "" : " (with its WAL merged by SQLite: no copy as found could be made)") +
                   ", starting an empty store");
        attempt = TryOpen(file, *handles, rows);
        if (attempt.failure == Failure::None) attempt.damaged = true;
    } else if (!attempt.rebuilt.empty()) {
        const std::string kept = copied ? found.Keep("unkeyed") : std::string();
        Log::Error("Store: " + file.string() + ": " + attempt.rebuilt +
                   (kept.empty() ? std::string() : "; the file as found is kept as " + kept));
    }
    if (attempt.failure != Failure::None) {
        Log::Error("Store: cannot open " + file.string() + ": " + attempt.reason);
        return nullptr;
    }
    auto opened = std::unique_ptr<KeyValueFile>(new KeyValueFile(std::move(handles)));
    opened->foundDamaged_ = attempt.damaged;
    return opened;
}

KeyValueFile::KeyValueFile(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}
KeyValueFile::~KeyValueFile() = default;

namespace {

int Step(sqlite3_stmt* s) {
    const int code = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    return code == SQLITE_DONE || code == SQLITE_ROW ? SQLITE_OK : code;
}

int BindBytes(sqlite3_stmt* s, int index, const std::string& bytes) {
    return sqlite3_bind_blob64(s, index, bytes.data(), bytes.size(), SQLITE_STATIC);
}

int Apply(sqlite3_stmt* upsert, sqlite3_stmt* erase, const KeyValueFile::Change& change) {
    if (!change.value) {
        const int code = BindBytes(erase, 1, change.key);
        return code != SQLITE_OK ? code : Step(erase);
    }
    int code = BindBytes(upsert, 1, change.key);
    if (code == SQLITE_OK) {
        if (const auto* number = std::get_if<std::int64_t>(&*change.value))
            code = sqlite3_bind_int64(upsert, 2, *number);
        else
            code = BindBytes(upsert, 2, std::get<std::string>(*change.value));
    }
    return code != SQLITE_OK ? code : Step(upsert);
}

}  // namespace

bool KeyValueFile::Commit(bool clearFirst, const std::vector<Change>& changes) {
    Handles& h = *handles_;
    int code = Step(h.begin.get());
    if (code == SQLITE_OK && clearFirst) code = Step(h.clear.get());
    for (size_t i = 0; code == SQLITE_OK && i < changes.size(); ++i)
        code = Apply(h.upsert.get(), h.erase.get(), changes[i]);
    if (code == SQLITE_OK) code = Step(h.commit.get());
    if (code == SQLITE_OK) return true;
    lastError_ = sqlite3_errmsg(h.db.get());
    if (!sqlite3_get_autocommit(h.db.get())) Step(h.rollback.get());
    return false;
}

}  // namespace engine

namespace engine {

bool KeyValueFile::CopyTo(const std::filesystem::path& target) {
    std::error_code error;
    std::filesystem::remove(target, error);
    sqlite3* db = handles_->db.get();
    int code = SQLITE_OK;
    // VACUUM INTO reads one snapshot, so the copy is whole even while the WAL holds commits.
    StmtHandle vacuum = Prepare(db, "VACUUM INTO ?1", code);
    if (code == SQLITE_OK) code = sqlite3_bind_text(vacuum.get(), 1, target.c_str(), -1, SQLITE_TRANSIENT);
    if (code == SQLITE_OK) code = sqlite3_step(vacuum.get()) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    if (code != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db);
        return false;
    }
    if (!SyncToDisk(target)) {
        lastError_ = "cannot sync " + target.string();
        return false;
    }
    return true;
}

bool KeyValueFile::Readable(const std::filesystem::path& file) {
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    DbHandle db(raw);
    if (opened != SQLITE_OK) return false;
    std::string check;
    if (Run(db.get(), "PRAGMA quick_check", [&](sqlite3_stmt* s) {
            if (check.empty()) check = ColumnBytes(s, 0);
        }) != SQLITE_OK || check != "ok")
        return false;
    return Run(db.get(), "SELECT k, v FROM kv") == SQLITE_OK;
}

}  // namespace engine
