#include "platform/store/SecureStore.h"

#include <sodium.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <string>
#include <variant>

#include "platform/core/Log.h"
#include "platform/store/KeyValueFile.h"
#include "platform/store/StringMap.h"

namespace engine {
namespace {

using Value = SecureStore::Value;

constexpr std::uint8_t FormatVersion = 1;
constexpr size_t RowIdBytes = 16;
constexpr size_t NonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t MacBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;
// The context goes into the derivation of both subkeys, so changing it would give other row ids
// and leave existing rows unfindable. libsodium takes exactly 8 characters here; the extra one is
// the terminator.
constexpr char KdfContext[crypto_kdf_CONTEXTBYTES + 1] = "FrgStore";
// Sealed into a new store file under its key: a file with values but without this row that
// opens was written under another key, whose values this one can neither find nor read.
constexpr std::string_view KeyCheckName = "\x01store key check";

// Plain text of a value: one type byte, then the payload (integers little-endian).
std::string Encode(const Value& value) {
    // The type byte is the index of the alternative in Value, so reordering the variant would
    // change the meaning of stored rows. The int 300 becomes 00 2C 01 00 00, and the text "ab"
    // becomes 03 61 62.
    std::string out(1, static_cast<char>(value.index()));
    auto appendLe = [&](std::uint64_t bits, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xff));
    };
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>)
                appendLe(static_cast<std::uint32_t>(v), 4);
            else if constexpr (std::is_same_v<T, bool>)
                appendLe(v ? 1 : 0, 1);
            else if constexpr (std::is_same_v<T, double>)
                appendLe(std::bit_cast<std::uint64_t>(v), 8);
            else
                out += v;
        },
        value);
    return out;
}

// Reverses Encode and accepts only the exact payload size for numbers and bools, so a mismatch
// gives nullopt instead of a partly read value. A text may have any length: the lone byte 03 is
// the empty string.
std::optional<Value> Decode(const unsigned char* data, size_t size) {
    std::optional<Value> value;
    if (size == 0) return value;
    std::uint64_t bits = 0;
    const size_t payload = size - 1;
    // Stops at 8 bytes because a shift of 64 or more is undefined; for a longer text the gathered
    // bits go unused.
    for (size_t i = 0; i < payload && i < 8; ++i) bits |= std::uint64_t{data[1 + i]} << (8 * i);
    const std::uint8_t type = data[0];
    if (type == 0 && payload == 4)
        value.emplace(std::in_place_index<0>, static_cast<int>(static_cast<std::uint32_t>(bits)));
    else if (type == 1 && payload == 1 && bits <= 1)
        value.emplace(std::in_place_index<1>, bits == 1);
    else if (type == 2 && payload == 8)
        value.emplace(std::in_place_index<2>, std::bit_cast<double>(bits));
    else if (type == 3)
        value.emplace(std::in_place_index<3>, reinterpret_cast<const char*>(data + 1), payload);
    return value;
}

}  // namespace

struct SecureStore::State {
    std::unique_ptr<KeyValueFile> file;
    unsigned char idKey[crypto_generichash_KEYBYTES];
    unsigned char boxKey[crypto_aead_xchacha20poly1305_ietf_KEYBYTES];
    // Rows read from the file and not yet asked for, by row id. A row is opened on the
    // first read of its key, because only then is the key name (the associated data) known.
    StringMap<std::string> sealedRows;
    // Values by key name; nullopt for absent (never set, deleted, or failed authentication).
    StringMap<std::optional<Value>> values;
    StringSet dirty;  // key names changed since the last flush
    // The file holds values but no key check (a store from before the check existed, or
    // one sealed under another key): the first value that opens proves the key, and the
    // check is written then, so an older store is reported once, not at every start.
    bool keyCheckMissing = false;
    bool clearAll = false;  // StageReplaceAll since the last flush: the file's rows go first

    ~State() {
        // Cleared with sodium_memzero because a plain memset just before the object dies may be
        // optimized away.
        sodium_memzero(idKey, sizeof idKey);
        sodium_memzero(boxKey, sizeof boxKey);
    }

    // A keyed hash rather than a random id: the same name gives the same 16 bytes on each run, so
    // a row can be found without its name being stored. The id does not lead back to the name,
    // which is why unopened rows can only be counted.
    std::string RowId(std::string_view name) const {
        std::string id(RowIdBytes, '\0');
        crypto_generichash(reinterpret_cast<unsigned char*>(id.data()), id.size(),
                           reinterpret_cast<const unsigned char*>(name.data()), name.size(), idKey,
                           sizeof idKey);
        return id;
    }

    // The layout is version byte, 24-byte nonce, ciphertext, 16-byte tag, so an int of 5 plain
    // bytes takes 46 sealed ones. The name is the associated data, which ties the row to its key:
    // sealed bytes moved under another key's id do not open.
    std::string Seal(std::string_view name, const Value& value) const {
        const std::string plain = Encode(value);
        std::string sealed(1 + NonceBytes + plain.size() + MacBytes, '\0');
        auto* out = reinterpret_cast<unsigned char*>(sealed.data());
        out[0] = FormatVersion;
        // Each seal needs a new nonce, since reusing one under the same key would break the
        // cipher; with 24 random bytes a repeat is negligible.
        randombytes_buf(out + 1, NonceBytes);
        crypto_aead_xchacha20poly1305_ietf_encrypt(
            out + 1 + NonceBytes, nullptr, reinterpret_cast<const unsigned char*>(plain.data()), plain.size(),
            reinterpret_cast<const unsigned char*>(name.data()), name.size(), nullptr, out + 1, boxKey);
        return sealed;
    }

    std::optional<Value> Unseal(std::string_view name, const std::string& sealed) const {
        const auto* in = reinterpret_cast<const unsigned char*>(sealed.data());
        // Checked before the subtractions below, which are unsigned and would wrap on a row that
        // is too short. The least length is 1 + 24 + 16 = 41 bytes.
        if (sealed.size() < 1 + NonceBytes + MacBytes || in[0] != FormatVersion) return std::nullopt;
        const size_t cipherSize = sealed.size() - 1 - NonceBytes;
        std::string plain(cipherSize - MacBytes, '\0');
        auto* out = reinterpret_cast<unsigned char*>(plain.data());
        if (crypto_aead_xchacha20poly1305_ietf_decrypt(out, nullptr, nullptr, in + 1 + NonceBytes, cipherSize,
                                                       reinterpret_cast<const unsigned char*>(name.data()),
                                                       name.size(), in + 1, boxKey) != 0)
            return std::nullopt;
        return Decode(out, plain.size());
    }

    // Tries the cache, then the sealed rows, then settles on absent. An absent or failed result is
    // cached as nullopt too, so a bad row is logged once and not opened again at each read.
    const std::optional<Value>& Lookup(std::string_view name) {
        if (const auto it = values.find(name); it != values.end()) return it->second;
        std::optional<Value> value;
        if (const auto row = sealedRows.find(RowId(name)); row != sealedRows.end()) {
            value = Unseal(name, row->second);
            if (!value)
                Log::Error("SecureStore: the value of \"" + std::string(name) +
                           "\" failed authentication; it reads as absent");
            sealedRows.erase(row);
            if (value && keyCheckMissing) WriteKeyCheck();
        }
        return values.emplace(std::string(name), std::move(value)).first->second;
    }

    template <typename T>
    T Get(std::string_view name, T defaultValue) {
        const auto& value = Lookup(name);
        // Only the exact alternative matches: a stored int read as a double gives the default,
        // with no conversion.
        const T* typed = value ? std::get_if<T>(&*value) : nullptr;
        return typed ? *typed : defaultValue;
    }

    void WriteKeyCheck() {
        const Value check = true;
        // Commits at once, apart from the dirty set, so pending changes stay pending. The flag
        // drops only on success, which lets the next value that opens try again.
        if (file->Commit(false, {{RowId(KeyCheckName), Seal(KeyCheckName, check)}}))
            keyCheckMissing = false;
        else
            Log::Error("SecureStore: the store key check could not be written: " + file->LastError());
    }

    // Writes (or clears, with nullopt) a key; writing what it holds already marks nothing.
    void Put(std::string_view name, std::optional<Value> value) {
        auto [it, added] = values.try_emplace(std::string(name));
        // A row not yet opened would otherwise survive in the cache under its id.
        if (added) sealedRows.erase(RowId(name));
        else if (it->second == value)
            return;
        it->second = std::move(value);
        dirty.emplace(name);
    }
};

std::unique_ptr<SecureStore> SecureStore::Open(const DataFolder& folder, const StoreKey& key) {
    // Must come before the key derivation, hashing and random calls; a repeated call returns 1, so
    // only a negative result is a failure.
    if (sodium_init() < 0) {
        Log::Error("SecureStore: libsodium failed to start");
        return nullptr;
    }
    std::vector<KeyValueFile::Row> rows;
    auto file = KeyValueFile::Open(folder.File(FileName), rows);
    if (!file) return nullptr;
    auto state = std::make_unique<State>();
    state->file = std::move(file);
    // Separate subkeys for row ids and for sealing, so neither use weakens the other.
    crypto_kdf_derive_from_key(state->idKey, sizeof state->idKey, 1, KdfContext, key.data());
    crypto_kdf_derive_from_key(state->boxKey, sizeof state->boxKey, 2, KdfContext, key.data());
    for (auto& row : rows) {
        if (auto* sealed = std::get_if<std::string>(&row.value))
            state->sealedRows.emplace(std::move(row.key), std::move(*sealed));
    }
    const std::string checkId = state->RowId(KeyCheckName);
    if (rows.empty()) {
        state->WriteKeyCheck();
    } else if (!state->sealedRows.contains(checkId)) {  // its id alone proves the key: only this key finds it
        state->keyCheckMissing = true;
        Log::Error("SecureStore: " + folder.File(FileName).string() + " holds " + std::to_string(rows.size()) +
                   " values and no check of the store key in use: written by an older version (the check is "
                   "added once a value opens) or under another store key (the key in use cannot read them and "
                   "they stay in the file for the key that wrote them)");
    }
    // Taken out so that UnnamedRows does not count the check as a value.
    state->sealedRows.erase(checkId);
    return std::unique_ptr<SecureStore>(new SecureStore(std::move(state)));
}

SecureStore::SecureStore(std::unique_ptr<State> state) : state_(std::move(state)) {}
SecureStore::~SecureStore() = default;

void SecureStore::SetInt(std::string_view key, int value) {
    state_->Put(key, Value(value));
}
int SecureStore::GetInt(std::string_view key, int defaultValue) const {
    return state_->Get(key, defaultValue);
}
void SecureStore::SetBool(std::string_view key, bool value) {
    state_->Put(key, Value(value));
}
bool SecureStore::GetBool(std::string_view key, bool defaultValue) const {
    return state_->Get(key, defaultValue);
}
void SecureStore::SetDouble(std::string_view key, double value) {
    state_->Put(key, Value(value));
}
double SecureStore::GetDouble(std::string_view key, double defaultValue) const {
    return state_->Get(key, defaultValue);
}
void SecureStore::SetString(std::string_view key, std::string_view value) {
    state_->Put(key, Value(std::in_place_type<std::string>, value));
}
std::string SecureStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return state_->Get(key, std::string(defaultValue));
}

bool SecureStore::HasKey(std::string_view key) const {
    return state_->Lookup(key).has_value();
}

void SecureStore::DeleteKey(std::string_view key) {
    // Also clears a row that failed authentication, which reads as absent.
    const bool rejected = !state_->Lookup(key).has_value();
    state_->Put(key, std::nullopt);
    if (rejected) state_->dirty.emplace(key);  // the row that failed goes too
}

std::vector<std::pair<std::string, SecureStore::Value>> SecureStore::KnownValues() const {
    std::vector<std::pair<std::string, Value>> out;
    // Values whose names have not come up since Open are missing here, as memory holds only their
    // ids.
    for (const auto& [name, value] : state_->values)
        if (value) out.emplace_back(name, *value);
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

size_t SecureStore::UnnamedRows() const { return state_->sealedRows.size(); }

void SecureStore::StageReplaceAll(const std::vector<std::pair<std::string, Value>>& values) {
    State& s = *state_;
    s.sealedRows.clear();
    s.values.clear();
    s.dirty.clear();
    s.clearAll = true;
    for (const auto& [name, value] : values)
        if (name != KeyCheckName) s.Put(name, value);
}

bool SecureStore::ReplaceAll(const std::vector<std::pair<std::string, Value>>& values) {
    State& s = *state_;
    // Kept to put back when the commit fails: nothing changes then, in the file or here.
    auto sealedRows = s.sealedRows;
    auto known = s.values;
    auto dirty = s.dirty;
    const bool keyCheckMissing = s.keyCheckMissing;
    StageReplaceAll(values);
    if (Flush()) return true;
    s.sealedRows = std::move(sealedRows);
    s.values = std::move(known);
    s.dirty = std::move(dirty);
    s.clearAll = false;
    s.keyCheckMissing = keyCheckMissing;
    return false;
}

KeyValueFile::Batch SecureStore::PendingBatch() const {
    const State& s = *state_;
    KeyValueFile::Batch batch{s.clearAll, {}};
    batch.changes.reserve(s.dirty.size() + 1);
    if (s.clearAll) {  // a file replaced whole is sealed under the key in use: it carries the check
        const Value check = true;
        batch.changes.push_back({s.RowId(KeyCheckName), s.Seal(KeyCheckName, check)});
    }
    for (const std::string& name : s.dirty) {
        const auto& value = s.values.find(name)->second;
        if (value)
            batch.changes.push_back({s.RowId(name), s.Seal(name, *value)});
        else
            batch.changes.push_back({s.RowId(name), std::nullopt});
    }
    return batch;
}

void SecureStore::BatchWritten() {
    State& s = *state_;
    if (s.clearAll) s.keyCheckMissing = false;
    s.dirty.clear();
    s.clearAll = false;
}

KeyValueFile& SecureStore::File() {
    return *state_->file;
}

bool SecureStore::Created() const {
    return state_->file->Created();
}

bool SecureStore::Flush() {
    if (!HasPendingChanges()) return true;
    const KeyValueFile::Batch batch = PendingBatch();
    if (!state_->file->Commit(batch.clearFirst, batch.changes)) return false;
    BatchWritten();
    return true;
}

const std::string& SecureStore::LastFlushError() const {
    return state_->file->LastError();
}

bool SecureStore::FoundDamaged() const {
    return state_->file->FoundDamaged();
}

bool SecureStore::HasPendingChanges() const {
    return state_->clearAll || !state_->dirty.empty();
}

}  // namespace engine
