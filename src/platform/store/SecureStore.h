#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/store/DataFolder.h"
#include "platform/store/KeyValueFile.h"

namespace engine {

/// The 32-byte key of the tamper-resistant store (the settings' store key).
using StoreKey = std::array<std::uint8_t, 32>;

/// The tamper-resistant preference store: int, bool, 64-bit float and text values, one
/// SQLite file.
///
/// Each value is encrypted and authenticated (XChaCha20-Poly1305) under a key derived from
/// the caller's store key, with the key name as associated data, so a value copied onto
/// another key's row does not open. Rows are found by a keyed hash of the key name, so key
/// names are not readable in the file either. The key comes from the settings, not from the
/// machine: a new machine id must never cost the player's progress.
///
/// A value that fails authentication reads as absent (`HasKey` false, getters return the
/// default) and logs one error per key; the next write of that key replaces it.
///
/// Write strategy: as `PlainStore`: values live in memory, `Flush` writes the dirty keys in
/// one transaction (setting the value a key holds marks nothing); the game writes both
/// stores in one transaction at its save points (StorePair).
class SecureStore {
public:
    static constexpr const char* FileName = "secure.sqlite";
    using Value = std::variant<int, bool, double, std::string>;

    /// Opens (or creates) `FileName` in the folder. A damaged or foreign file is renamed
    /// aside with a time stamp, an error is logged, and the store starts empty. Returns
    /// null, with the reason logged, only when no store file can be used at all.
    static std::unique_ptr<SecureStore> Open(const DataFolder& folder, const StoreKey& key);
    /// Does not flush: unflushed changes are dropped, as a crash would drop them; the program
    /// flushes at quit like at any save point.
    ~SecureStore();
    SecureStore(const SecureStore&) = delete;
    SecureStore& operator=(const SecureStore&) = delete;

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetBool(std::string_view key, bool value);
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    void SetDouble(std::string_view key, double value);
    double GetDouble(std::string_view key, double defaultValue = 0) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;

    /// True when the key holds an authentic value (of any type).
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    /// Every authentic value whose key name the store has met since it opened (read or
    /// written), sorted by name. Rows are found by a keyed hash of the name, so a row never
    /// asked for by name cannot be listed: UnnamedRows counts those.
    std::vector<std::pair<std::string, Value>> KnownValues() const;
    size_t UnnamedRows() const;
    /// Replaces every row of the file by `values` in one transaction; on failure nothing
    /// changes (file and memory), the reason is logged and false is returned.
    bool ReplaceAll(const std::vector<std::pair<std::string, Value>>& values);
    /// Makes `values` the whole content in memory; the next flush replaces every row of the
    /// file by them (with the plain store in the same transaction through StorePair).
    void StageReplaceAll(const std::vector<std::pair<std::string, Value>>& values);

    /// Writes every pending change in one transaction. On failure the changes stay pending
    /// and false is returned; the caller reports it (LastFlushError).
    bool Flush();
    bool HasPendingChanges() const;
    /// Why the last failed flush failed (SQLite's message).
    const std::string& LastFlushError() const;
    /// The file was found damaged at Open and kept aside; this store started empty.
    bool FoundDamaged() const;
    /// There was no file at all: Open made it.
    bool Created() const;

    /// For a commit shared with the plain store (StorePair): the file, what Flush would
    /// write, and the mark that it has been written.
    KeyValueFile& File();
    KeyValueFile::Batch PendingBatch() const;
    void BatchWritten();

private:
    struct State;
    explicit SecureStore(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace engine
