#include "platform/store/KeyValueFile.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <cstdio>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/DurableFiles.h"

namespace engine {
namespace {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
// A connection shared by a file and the file attached to it (KeyValueFile::Join).
using SharedDb = std::shared_ptr<sqlite3>;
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

// The store's own file and the companions SQLite keeps beside it: the rollback journal the
// store writes, and the WAL pair of a store written before the stores shared a journal.
constexpr const char* Companions[] = {"", "-journal", "-wal", "-shm"};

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
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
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

bool Exists(const std::filesystem::path& file) {
    std::error_code error;
    return std::filesystem::exists(file, error);
}

// A journal or WAL without the file it belongs to: the file was deleted, and SQLite would
// start a fresh store and throw the companion away.
bool MissingBesideCompanion(const std::filesystem::path& file) {
    if (Exists(file)) return false;
    for (const char* suffix : {"-journal", "-wal"})
        if (Exists(Companion(file, suffix))) return true;
    return false;
}

// The journal mode the file's header records: true for a WAL file. A store that writes a
// rollback journal never makes a WAL, so a WAL beside it came from elsewhere (another store's
// put in its place, say); SQLite would replay its pages onto this file all the same.
bool HeaderSaysWal(const std::filesystem::path& file) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return false;
    unsigned char header[20] = {};
    const size_t read = std::fread(header, 1, sizeof header, in);
    std::fclose(in);
    return read == sizeof header && header[18] == 2 && header[19] == 2;
}

bool StrayWal(const std::filesystem::path& file) {
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    return !error && size > 0 && Exists(Companion(file, "-wal")) && !HeaderSaysWal(file);
}

// The player's progress is readable by the player alone, whatever the umask; SQLite gives
// its journal the file's mode.
void KeepPrivate(const std::filesystem::path& file) {
    ::chmod(file.c_str(), 0600);
}

}  // namespace

struct KeyValueFile::Handles {
    SharedDb db;
    std::filesystem::path file;
    StmtHandle begin, commit, rollback, upsert, erase, clear;  // after db: finalized first
};

namespace {

// The statements of a file's table, in `schema` of the handles' connection.
int PrepareStatements(KeyValueFile::Handles& h, const std::string& schema) {
    const std::string kv = schema + ".kv";
    struct {
        StmtHandle* handle;
        std::string sql;
    } statements[] = {{&h.begin, "BEGIN IMMEDIATE"},
                      {&h.commit, "COMMIT"},
                      {&h.rollback, "ROLLBACK"},
                      {&h.upsert, "INSERT INTO " + kv +
                                      "(k, v) VALUES(?1, ?2) ON CONFLICT(k) DO UPDATE SET v = excluded.v"},
                      {&h.erase, "DELETE FROM " + kv + " WHERE k = ?1"},
                      {&h.clear, "DELETE FROM " + kv}};
    int code = SQLITE_OK;
    for (auto& s : statements) {
        *s.handle = Prepare(h.db.get(), s.sql.c_str(), code);
        if (code != SQLITE_OK) return code;
    }
    return code;
}

Attempt TryOpen(const std::filesystem::path& file, KeyValueFile::Handles& h,
                std::vector<KeyValueFile::Row>& rows) {
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw,
                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    h.db = SharedDb(raw, DbCloser());
    h.file = file;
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

    // A rollback journal, not WAL: only then is a transaction over both stores (the secure
    // file attached to the plain one) atomic across the two files. A WAL store of an older
    // version is checkpointed and turned into this mode here, its values kept.
    std::string mode;
    code = Run(db, "PRAGMA journal_mode=DELETE", [&](sqlite3_stmt* s) { mode = ColumnBytes(s, 0); });
    if (code != SQLITE_OK) return FailWith(db, code, "journal mode");
    if (mode != "delete") return {Failure::Unavailable, "journal mode is " + mode + ", not delete"};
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

    if ((code = PrepareStatements(h, "main")) != SQLITE_OK) return FailWith(db, code, "prepare");
    return result;
}

}  // namespace

std::unique_ptr<KeyValueFile> KeyValueFile::Open(const std::filesystem::path& file, std::vector<Row>& rows) {
    AsFound found(file);
    const bool copied = found.Take();
    const bool created = !Exists(file) && !MissingBesideCompanion(file);
    auto handles = std::make_unique<Handles>();
    Attempt attempt;
    if (MissingBesideCompanion(file))
        attempt = {Failure::Damaged, "the file is missing and its journal or WAL is there"};
    else if (IsEmptyFile(file))
        attempt = {Failure::Damaged, "the file is empty: 0 bytes"};
    else if (StrayWal(file))
        attempt = {Failure::Damaged,
                   "a WAL lies beside a file that keeps no WAL: it belongs to another store"};
    else
        attempt = TryOpen(file, *handles, rows);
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
    KeepPrivate(file);
    auto opened = std::unique_ptr<KeyValueFile>(new KeyValueFile(std::move(handles)));
    opened->foundDamaged_ = attempt.damaged;
    opened->created_ = created;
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

namespace {

int ApplyBatch(KeyValueFile::Handles& h, const KeyValueFile::Batch& batch) {
    int code = batch.clearFirst ? Step(h.clear.get()) : SQLITE_OK;
    for (size_t i = 0; code == SQLITE_OK && i < batch.changes.size(); ++i)
        code = Apply(h.upsert.get(), h.erase.get(), batch.changes[i]);
    return code;
}

}  // namespace

bool KeyValueFile::Commit(bool clearFirst, const std::vector<Change>& changes) {
    return CommitTogether(*this, {clearFirst, changes}, nullptr, {});
}

bool KeyValueFile::CommitTogether(KeyValueFile& first, const Batch& firstBatch, KeyValueFile* second,
                                  const Batch& secondBatch) {
    Handles& h = *first.handles_;
    if (second && second->handles_->db != h.db) {
        first.lastError_ = second->lastError_ = "the two files share no connection (Join first)";
        return false;
    }
    int code = Step(h.begin.get());
    if (code == SQLITE_OK) code = ApplyBatch(h, firstBatch);
    if (code == SQLITE_OK && second) code = ApplyBatch(*second->handles_, secondBatch);
    if (code == SQLITE_OK) code = Step(h.commit.get());
    if (code == SQLITE_OK) return true;
    first.lastError_ = sqlite3_errmsg(h.db.get());
    if (second) second->lastError_ = first.lastError_;
    if (!sqlite3_get_autocommit(h.db.get())) Step(h.rollback.get());
    return false;
}

bool KeyValueFile::JoinedWith(const KeyValueFile& other) const {
    return handles_->db == other.handles_->db;
}

bool KeyValueFile::Join(KeyValueFile& attached) {
    if (attached.handles_->db == handles_->db) return true;
    sqlite3* db = handles_->db.get();
    auto joined = std::make_unique<Handles>();
    joined->db = handles_->db;
    joined->file = attached.handles_->file;
    int code = SQLITE_OK;
    StmtHandle attach = Prepare(db, "ATTACH DATABASE ?1 AS joined", code);
    if (code == SQLITE_OK)
        code = sqlite3_bind_text(attach.get(), 1, joined->file.c_str(), -1, SQLITE_TRANSIENT);
    if (code == SQLITE_OK) code = Step(attach.get());
    attach.reset();
    for (const char* sql : {"PRAGMA joined.journal_mode=DELETE", "PRAGMA joined.synchronous=FULL"})
        if (code == SQLITE_OK) code = Run(db, sql);
    if (code == SQLITE_OK) code = PrepareStatements(*joined, "joined");
    if (code != SQLITE_OK) {
        lastError_ = sqlite3_errmsg(db);
        joined.reset();
        Run(db, "DETACH DATABASE joined");
        return false;
    }
    attached.handles_ = std::move(joined);  // its own connection closes: this one writes it
    return true;
}

}  // namespace engine

namespace engine {

bool KeyValueFile::Copy(const std::filesystem::path& file, const std::filesystem::path& target, std::string& error) {
    std::error_code removed;
    std::filesystem::remove(target, removed);
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    DbHandle db(raw);
    if (code == SQLITE_OK) sqlite3_busy_timeout(raw, 2000);
    // VACUUM INTO reads one snapshot, so the copy is whole even while the WAL holds commits.
    StmtHandle vacuum;
    if (code == SQLITE_OK) vacuum = Prepare(raw, "VACUUM INTO ?1", code);
    if (code == SQLITE_OK) code = sqlite3_bind_text(vacuum.get(), 1, target.c_str(), -1, SQLITE_TRANSIENT);
    if (code == SQLITE_OK) code = sqlite3_step(vacuum.get()) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    if (code != SQLITE_OK) {
        error = raw ? sqlite3_errmsg(raw) : "cannot open " + file.string();
        return false;
    }
    KeepPrivate(target);
    if (!SyncToDisk(target)) {
        error = "cannot sync " + target.string();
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
