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
    /// store (not SQLite, damaged, foreign schema) is renamed to
    /// `<name>.damaged-YYYYMMDD-HHMMSS` with an error logged, and a fresh file is started.
    /// Returns null, with the reason logged, when no usable file can be had (no access,
    /// locked, disk error).
    static std::unique_ptr<KeyValueFile> Open(const std::filesystem::path& file, std::vector<Row>& rows);
    ~KeyValueFile();
    KeyValueFile(const KeyValueFile&) = delete;
    KeyValueFile& operator=(const KeyValueFile&) = delete;

    /// Applies the changes (after removing every row when `clearFirst`) in one transaction.
    /// On failure nothing is applied, the reason is logged and false returned.
    bool Commit(bool clearFirst, const std::vector<Change>& changes);

    struct Handles;  // the SQLite handles, defined in the .cpp

private:
    explicit KeyValueFile(std::unique_ptr<Handles> handles);
    std::unique_ptr<Handles> handles_;
};

}  // namespace engine
