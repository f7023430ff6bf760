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
/// The file runs in WAL mode with synchronous=FULL: a commit that returned is on disk, and
/// a crash at any moment leaves the file at the last commit.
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
    const std::string& LastError() const { return lastError_; }

    /// Writes a consistent copy of the committed rows to `target` (a new file, replaced if
    /// there), synced to the disk. False, with LastError set, when it cannot.
    bool CopyTo(const std::filesystem::path& target);
    /// Whether `file` is a store that opens and reads whole (checked read-only, nothing written).
    static bool Readable(const std::filesystem::path& file);

    /// The file was damaged at Open: it was kept aside and this one started empty.
    bool FoundDamaged() const { return foundDamaged_; }

    struct Handles;  // the SQLite handles, defined in the .cpp

private:
    explicit KeyValueFile(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
    std::string lastError_;
    bool foundDamaged_ = false;
};

}  // namespace engine
