/*
 * Keeps int and text preferences in a map in memory and turns the edits made since the last flush
 * into one batch for the file. Setters and deletes change the map and record the key in a dirty
 * set; getters read only the map. A flush builds the batch from the current map, commits it, and
 * only on success clears the dirty set and the clear-all flag. PendingBatch and BatchWritten
 * expose the same two halves to a caller that commits by itself.
 */
#include "platform/store/PlainStore.h"

#include <algorithm>
#include <climits>
#include <variant>

#include "platform/core/Log.h"
#include "platform/store/KeyValueFile.h"
#include "platform/store/StringMap.h"

namespace engine {

struct PlainStore::State {
    std::unique_ptr<KeyValueFile> file;
    StringMap<Value> values;
    StringSet dirty;        // keys changed (set or deleted) since the last flush
    bool clearAll = false;  // DeleteAll since the last flush: the file's rows go first

    // Both setters come through here, so an equal value is dropped in one place. Variant equality
    // compares the type too: replacing int 5 with text "5" counts as a change.
    void Put(std::string_view key, Value value) {
        auto [it, added] = values.try_emplace(std::string(key), value);
        if (!added) {
            // Writing what is there already changes nothing to flush: save points write every
            // section's values each time.
            if (it->second == value) return;
            it->second = std::move(value);
        }
        dirty.emplace(key);
    }
};

std::unique_ptr<PlainStore> PlainStore::Open(const DataFolder& folder) {
    std::vector<KeyValueFile::Row> rows;
    auto file = KeyValueFile::Open(folder.File(FileName), rows);
    if (!file) return nullptr;
    auto state = std::make_unique<State>();
    state->file = std::move(file);
    for (auto& row : rows) {
        if (auto* number = std::get_if<std::int64_t>(&row.value)) {
            // The file holds 64-bit integers, the map holds int. A row of 3000000000 is above
            // INT_MAX, so its key reads as absent; it is not marked dirty, so a flush leaves the
            // row alone until the key is set or DeleteAll runs.
            if (*number < INT_MIN || *number > INT_MAX) {
                Log::Warning("PlainStore: skipped an out-of-range int under \"" + row.key + "\"");
                continue;
            }
            state->values.emplace(std::move(row.key), static_cast<int>(*number));
        } else {
            state->values.emplace(std::move(row.key), std::move(std::get<std::string>(row.value)));
        }
    }
    return std::unique_ptr<PlainStore>(new PlainStore(std::move(state)));
}

PlainStore::PlainStore(std::unique_ptr<State> state) : state_(std::move(state)) {}
PlainStore::~PlainStore() = default;

void PlainStore::SetInt(std::string_view key, int value) {
    state_->Put(key, value);
}

int PlainStore::GetInt(std::string_view key, int defaultValue) const {
    const auto it = state_->values.find(key);
    if (it == state_->values.end()) return defaultValue;
    const int* value = std::get_if<int>(&it->second);
    return value ? *value : defaultValue;
}

void PlainStore::SetString(std::string_view key, std::string_view value) {
    state_->Put(key, std::string(value));
}

std::string PlainStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = state_->values.find(key);
    if (it == state_->values.end()) return std::string(defaultValue);
    const std::string* value = std::get_if<std::string>(&it->second);
    return value ? *value : std::string(defaultValue);
}

bool PlainStore::HasKey(std::string_view key) const {
    return state_->values.contains(key);
}

bool PlainStore::HoldsInt(std::string_view key) const {
    const auto it = state_->values.find(key);
    return it != state_->values.end() && std::holds_alternative<int>(it->second);
}

void PlainStore::DeleteKey(std::string_view key) {
    const auto it = state_->values.find(key);
    if (it == state_->values.end()) return;
    state_->values.erase(it);
    // The key must stay in the dirty set after leaving the map: that pairing is how PendingBatch
    // recognises a deletion.
    state_->dirty.emplace(key);
}

void PlainStore::DeleteAll() {
    state_->values.clear();
    // Earlier per-key changes are moot once every row goes. Keys set after this become dirty again
    // and are written after the clearing.
    state_->dirty.clear();
    state_->clearAll = true;
}

std::vector<std::pair<std::string, PlainStore::Value>> PlainStore::Values() const {
    std::vector<std::pair<std::string, Value>> out(state_->values.begin(), state_->values.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

KeyValueFile::Batch PlainStore::PendingBatch() const {
    const State& s = *state_;
    KeyValueFile::Batch batch{s.clearAll, {}};
    batch.changes.reserve(s.dirty.size());
    // The set holds names only, so each key yields one change with its latest state: set to 1,
    // then 2, then deleted gives a single deletion.
    for (const std::string& key : s.dirty) {
        const auto it = s.values.find(key);
        if (it == s.values.end()) {
            batch.changes.push_back({key, std::nullopt});
        } else if (const int* number = std::get_if<int>(&it->second)) {
            batch.changes.push_back({key, std::int64_t{*number}});
        } else {
            batch.changes.push_back({key, std::get<std::string>(it->second)});
        }
    }
    return batch;
}

// Call this only after the batch from PendingBatch was committed, with no edits in between; an
// edit made in that gap would lose its mark and not reach the file.
void PlainStore::BatchWritten() {
    state_->dirty.clear();
    state_->clearAll = false;
}

KeyValueFile& PlainStore::File() {
    return *state_->file;
}

bool PlainStore::Created() const {
    return state_->file->Created();
}

bool PlainStore::Flush() {
    if (!HasPendingChanges()) return true;
    const KeyValueFile::Batch batch = PendingBatch();
    // Returning before BatchWritten keeps the marks, so the next flush builds the batch again.
    if (!state_->file->Commit(batch.clearFirst, batch.changes)) return false;
    BatchWritten();
    return true;
}

const std::string& PlainStore::LastFlushError() const {
    return state_->file->LastError();
}

bool PlainStore::FoundDamaged() const {
    return state_->file->FoundDamaged();
}

bool PlainStore::HasPendingChanges() const {
    return state_->clearAll || !state_->dirty.empty();
}

}  // namespace engine
