/*
 * Keeps a whole preference file in memory and writes back only what changed. Open loads the rows
 * into a map of typed values, and the getters read that map without touching the file. Setters and
 * deletes change the map and record the key in a dirty set, while DeleteAll raises a flag instead.
 * Flush turns both into one commit and resets them only once it succeeds, so a failed flush can be
 * repeated.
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

    void Put(std::string_view key, Value value) {
        // try_emplace gets a copy of the value, so the original is still whole for the assignment
        // when the key exists. The new value may be of the other type: a text set over an int
        // replaces it.
        auto [it, added] = values.try_emplace(std::string(key), value);
        if (!added) it->second = std::move(value);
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
            // The file stores 64-bit integers, and a cast would turn 3000000000 into -1294967296.
            // A skipped row reads as absent but stays in the file until a flush writes its key or
            // clears all rows.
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
    // get_if gives null when the key holds a text, so a wrong type falls back like a missing key.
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
    // A missing key is left unmarked, so deleting it causes no commit.
    if (it == state_->values.end()) return;
    state_->values.erase(it);
    state_->dirty.emplace(key);
}

void PlainStore::DeleteAll() {
    state_->values.clear();
    // Earlier marks are moot once the file's rows all go. Keys set afterwards are marked anew and
    // written after the clear, in the same commit.
    state_->dirty.clear();
    state_->clearAll = true;
}

std::vector<std::pair<std::string, PlainStore::Value>> PlainStore::Values() const {
    std::vector<std::pair<std::string, Value>> out(state_->values.begin(), state_->values.end());
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return out;
}

bool PlainStore::Flush() {
    State& s = *state_;
    if (!HasPendingChanges()) return true;
    std::vector<KeyValueFile::Change> changes;
    changes.reserve(s.dirty.size());
    for (const std::string& key : s.dirty) {
        const auto it = s.values.find(key);
        if (it == s.values.end()) {
            // A dirty key that is no longer in the map was deleted, so it goes out as a removal.
            changes.push_back({key, std::nullopt});
        } else if (const int* number = std::get_if<int>(&it->second)) {
            changes.push_back({key, std::int64_t{*number}});
        } else {
            changes.push_back({key, std::get<std::string>(it->second)});
        }
    }
    if (!s.file->Commit(s.clearAll, changes)) return false;
    s.dirty.clear();
    s.clearAll = false;
    return true;
}

bool PlainStore::CopyTo(const std::filesystem::path& target) {
    return state_->file->CopyTo(target);
}

const std::string& PlainStore::LastFlushError() const {
    return state_->file->LastError();
}

bool PlainStore::FoundDamaged() const {
    return state_->file->FoundDamaged();
}

// The flag counts by itself, since DeleteAll empties the dirty set while the file still has its
// old rows.
bool PlainStore::HasPendingChanges() const {
    return state_->clearAll || !state_->dirty.empty();
}

}  // namespace engine
