#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

/// One SQLite file holding a single key/value table; the storage under both preference
/// stores. Keys are byte strings, values integers or byte strings.
///
/// The file keeps a rollback journal (journal_mode=DELETE) with synchronous=FULL: a commit
/// that returned is on disk, and a crash at any moment leaves the file at the last commit.
/// Not WAL: a second file attached to this one's connection (Join) then commits with it in
/// one transaction that is atomic across both files (SQLite writes a super-journal), which
/// WAL does not give. A file of an older version in WAL mode is turned into this mode when
/// it opens. The file is made readable by its owner alone (0600).
class KeyValueFile {
public:
    using Cell = std::variant<std::int64_t, std::string>;
    struct Row {
        std::string key;
        Cell value;
    };
    /// A value to write, or nullopt to remove the key.
    struct Change {
        std::string key;
        std::optional<Cell> value;
    };

    /// Opens or creates the file and reads every row into `rows`. A file that is not a
    /// store (not SQLite, damaged, of no bytes, foreign schema) is kept as
    /// `<name>.damaged-YYYYMMDD-HHMMSS` (with its -wal and -shm, byte copies taken before
    /// SQLite opened them) with an error logged, and a fresh file is started. A readable
    /// table that lacks its key is rebuilt with it, its values kept (logged, the file as
    /// found kept as `<name>.unkeyed-...`).
    /// Returns null, with the reason logged, when no usable file can be had (no access,
    /// locked, disk error).
    static std::unique_ptr<KeyValueFile> Open(const std::filesystem::path& file, std::vector<Row>& rows);
    ~KeyValueFile();
    KeyValueFile(const KeyValueFile&) = delete;
    KeyValueFile& operator=(const KeyValueFile&) = delete;

    /// Applies the changes (after removing every row when `clearFirst`) in one transaction.
    /// On failure nothing is applied and false is returned; LastError says why. The caller
    /// reports it: a store that keeps failing (a full disk) must not log at every flush.
    bool Commit(bool clearFirst, const std::vector<Change>& changes);

    /// What one commit writes to one file.
    struct Batch {
        bool clearFirst = false;
        std::vector<Change> changes;
    };
    /// Attaches `attached`'s file to this file's connection; from then on both write through
    /// it (`attached` keeps working on its own too) and CommitTogether can write both at once.
    /// False, with LastError set, when the file cannot be attached (both keep working apart).
    bool Join(KeyValueFile& attached);
    /// Both batches in one transaction, atomic across the two files: after a crash at any
    /// moment both files hold the commit or neither does. `second` (may be null) must be
    /// joined to `first`. On failure nothing is applied and both LastErrors say why.
    static bool CommitTogether(KeyValueFile& first, const Batch& firstBatch, KeyValueFile* second,
                               const Batch& secondBatch);
    /// Whether `other` is joined to this file (or this one to it).
    bool JoinedWith(const KeyValueFile& other) const;
    const std::string& LastError() const { return lastError_; }

    /// Writes a consistent copy of the rows committed to `file` to `target` (a new file,
    /// replaced if there), synced to the disk, through a read connection of its own: safe on
    /// any thread while the store's own connection stays open. False, with `error` set.
    static bool Copy(const std::filesystem::path& file, const std::filesystem::path& target, std::string& error);
    /// Whether `file` is a store that opens and reads whole (checked read-only, nothing written).
    static bool Readable(const std::filesystem::path& file);

    /// The file was damaged at Open: it was kept aside and this one started empty. A file
    /// missing beside its journal or WAL, of no bytes, or with a WAL it does not keep (one
    /// from another store) counts as damaged too.
    bool FoundDamaged() const { return foundDamaged_; }
    /// Neither the file nor anything of it was there: Open made it.
    bool Created() const { return created_; }

    struct Handles;  // the SQLite handles, defined in the .cpp

private:
    explicit KeyValueFile(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
    std::string lastError_;
    bool foundDamaged_ = false;
    bool created_ = false;
};

}  // namespace engine
