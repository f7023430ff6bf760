#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueFile.h"

namespace engine {

/// The plain preference store: int and text values under text keys, one SQLite file.
///
/// Write strategy: every value lives in memory; `Set*`/`Delete*` change the memory and mark
/// the key dirty (setting the value a key holds marks nothing), and `Flush` writes all dirty
/// keys in one SQLite transaction (synchronous=FULL; with the secure store in the same
/// transaction through StorePair). Writing on every set would cost an fsync per value, and the game
/// changes many values at once at its save points; batching makes a 200-key flush one
/// commit. The game flushes at its save points and the app on a short timer while
/// `HasPendingChanges()`. A crash loses at most the unflushed changes, never a flushed one,
/// and never leaves a half-written flush: the transaction commits whole or not at all.
///
/// A value read with the other type's getter reads as the default.
class PlainStore {
public:
    static constexpr const char* FileName = "prefs.sqlite";
    using Value = std::variant<int, std::string>;

    /// Opens (or creates) `FileName` in the folder. A damaged or foreign file is renamed
    /// aside with a time stamp, an error is logged, and the store starts empty. Returns
    /// null, with the reason logged, only when no store file can be used at all.
    static std::unique_ptr<PlainStore> Open(const DataFolder& folder);
    /// Does not flush: unflushed changes are dropped, as a crash would drop them; the program
    /// flushes at quit like at any save point.
    ~PlainStore();
    PlainStore(const PlainStore&) = delete;
    PlainStore& operator=(const PlainStore&) = delete;

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    bool HasKey(std::string_view key) const;
    /// True when the key holds an int (not a text).
    bool HoldsInt(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    /// Every value the store holds (flushed or not), sorted by key.
    std::vector<std::pair<std::string, Value>> Values() const;

    /// Writes every pending change in one transaction. On failure the changes stay pending
    /// (a later flush retries) and false is returned; the caller reports it (LastFlushError).
    bool Flush();
    bool HasPendingChanges() const;
    /// Why the last failed flush failed (SQLite's message).
    const std::string& LastFlushError() const;
    /// The file was found damaged at Open and kept aside; this store started empty.
    bool FoundDamaged() const;
    /// There was no file at all: Open made it.
    bool Created() const;

    /// For a commit shared with the secure store (StorePair): the file, what Flush would
    /// write, and the mark that it has been written.
    KeyValueFile& File();
    KeyValueFile::Batch PendingBatch() const;
    void BatchWritten();

private:
    struct State;
    explicit PlainStore(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine
