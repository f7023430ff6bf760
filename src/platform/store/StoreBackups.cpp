/*
 * Keeps rotating copies of the two stores as folders under the data folder and puts one back on
 * request. KeepSave and KeepBeforeReplace both go through Make, which copies into a dot-named
 * folder, renames it into place and then drops what the rotation no longer keeps. A folder's name
 * carries its kind, number and day, so List rebuilds everything from the disk through Parse and no
 * index is stored. Restore works on closed stores, while the instance methods need both of them
 * open.
 */
#include "platform/store/StoreBackups.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/store/DurableFiles.h"
#include "platform/store/KeyValueFile.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Parse, NewestReadable and Restore loop over this list, but Make copies the two stores by name: a
// store added here needs its copy there too, or Parse would reject each new backup.
constexpr const char* StoreNames[] = {PlainStore::FileName, SecureStore::FileName};

// The modulo holds the year to four digits, so the result has the eight characters that Parse
// expects.
std::string DayOf(const LocalDateTime& time) {
    const LocalDateTime::Fields f = time.ToFields();
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", f.year % 10000, f.month, f.day);
    return text;
}

// A backup's folder is "<d|r><number, 6 digits>-<YYYYMMDD>": d for a day's save, r for
// stores put aside before a replace. A folder missing a store is no backup.
std::optional<StoreBackups::Backup> Parse(const fs::path& folder) {
    const std::string name = folder.filename().string();
    // For example "d000012-20240305" has 16 characters with the dash at index 7, and gives number
    // 12, day "20240305", not replaced. Dot-named work folders fail here, so List does not return
    // them.
    if (name.size() != 16 || (name[0] != 'd' && name[0] != 'r') || name[7] != '-') return std::nullopt;
    for (size_t i = 1; i < name.size(); ++i)
        if (i != 7 && (name[i] < '0' || name[i] > '9')) return std::nullopt;
    std::error_code error;
    for (const char* store : StoreNames)
        if (!fs::is_regular_file(folder / store, error)) return std::nullopt;
    return StoreBackups::Backup{folder, std::stoi(name.substr(1, 6)), name.substr(8), name[0] == 'r'};
}

// Renamed away before it is removed, so a crash part way leaves no half backup under a
// backup's name.
void Remove(const fs::path& folder) {
    const fs::path doomed = folder.parent_path() / ("." + folder.filename().string() + ".removing");
    std::error_code error;
    // When the rename fails the folder is removed where it stands. When only the removal is cut
    // short, the next Make sweeps up the dot-named rest.
    fs::rename(folder, doomed, error);
    fs::remove_all(error ? folder : doomed, error);
}

}  // namespace

// The stores and the clock are held by reference and must outlive this object.
StoreBackups::StoreBackups(const DataFolder& folder, PlainStore& plain, SecureStore& secure,
                           const IWallClock& clock)
    : folder_(folder), plain_(plain), secure_(secure), clock_(clock) {}

std::vector<StoreBackups::Backup> StoreBackups::List(const DataFolder& folder) {
    std::vector<Backup> found;
    std::error_code error;
    // A missing backups folder sets the error, which ends the loop and gives an empty list.
    for (fs::directory_iterator it(folder.Path() / FolderName, error), end; !error && it != end; it.increment(error))
        if (auto backup = Parse(it->path())) found.push_back(std::move(*backup));
    // Sorted by number and not by day: Make relies on the front holding the highest number.
    std::sort(found.begin(), found.end(), [](const Backup& a, const Backup& b) { return a.number > b.number; });
    return found;
}

std::optional<StoreBackups::Backup> StoreBackups::NewestReadable(const DataFolder& folder) {
    for (Backup& backup : List(folder)) {
        const bool readable = std::all_of(std::begin(StoreNames), std::end(StoreNames), [&](const char* store) {
            return KeyValueFile::Readable(backup.folder / store);
        });
        if (readable) return std::move(backup);
        Log::Warning("Backups: " + backup.folder.string() + " does not read; an older one is tried");
    }
    return std::nullopt;
}

bool StoreBackups::KeepSave(bool force) {
    const LocalDateTime now = clock_.Now();
    // Due on the first call, on a new day, once the interval has passed, or when the clock now
    // stands before the last copy; without that last test, a clock set back within the day would
    // hold copies off until it caught up.
    const bool due = force || !lastSaveCopy_ || now.DayNumber() != lastSaveCopy_->DayNumber() ||
                     now.SecondsSince(*lastSaveCopy_) >= SaveIntervalSeconds ||
                     now.SecondsSince(*lastSaveCopy_) < 0;
    if (!due) return true;
    if (!Make(false)) return false;
    // Set only after success, so a failed copy is tried again at the next save.
    lastSaveCopy_ = now;
    return true;
}

bool StoreBackups::KeepBeforeReplace() {
    // CopyTo sees flushed changes only, so pending ones must reach the files first.
    if (!plain_.Flush() || !secure_.Flush()) {
        Log::Error("Backups: the stores cannot be written, so they cannot be kept before they are replaced: " +
                   plain_.LastFlushError() + " " + secure_.LastFlushError());
        return false;
    }
    return Make(true);
}

bool StoreBackups::Make(bool replaced) {
    const fs::path root = folder_.Path() / FolderName;
    std::error_code error;
    fs::create_directories(root, error);
    // Leftovers of a copy or a removal that a crash interrupted.
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().starts_with(".")) fs::remove_all(it->path(), error);

    const std::vector<Backup> before = List(folder_);
    // Both kinds share one sequence: after d000004 and r000005 the next is 6, whichever kind it
    // is.
    const int number = before.empty() ? 1 : before.front().number + 1;
    char name[32];
    std::snprintf(name, sizeof name, "%c%06d-%s", replaced ? 'r' : 'd', number % 1000000, DayOf(clock_.Now()).c_str());
    const fs::path fresh = root / ("." + std::string(name) + ".new");
    fs::create_directories(fresh, error);
    // The order matters: both files and the folder's entries are synced before the rename gives
    // the backup a name that List accepts.
    const bool copied = !error && plain_.CopyTo(fresh / PlainStore::FileName) &&
                        secure_.CopyTo(fresh / SecureStore::FileName) && SyncToDisk(fresh);
    if (copied) fs::rename(fresh, root / name, error);
    if (!copied || error) {
        Log::Error("Backups: cannot keep a copy of the stores in " + root.string() + ": " +
                   (error ? error.message() : plain_.LastFlushError() + " " + secure_.LastFlushError()));
        fs::remove_all(fresh, error);
        return false;
    }
    // Makes the new name durable before older backups are removed.
    SyncToDisk(root);

    // Newest first: the first of each day stays, up to Kept days; the replaced apart.
    std::set<std::string> days;
    int replacedKept = 0;
    for (const Backup& backup : List(folder_)) {
        // With days 5, 5, 4, 3, 2 from newest to oldest, the first 5, the 4 and the 3 stay; the
        // second 5 is already in the set, and the 2 makes it four days, above Kept.
        const bool keep = backup.replaced ? ++replacedKept <= Kept
                                          : days.insert(backup.day).second && static_cast<int>(days.size()) <= Kept;
        if (!keep) Remove(backup.folder);
    }
    SyncToDisk(root);
    return true;
}

StoreBackups::Backup StoreBackups::Pin(const Backup& backup) {
    if (backup.replaced) return backup;
    Backup pinned = backup;
    pinned.replaced = true;
    // Only the first letter changes, "d000012-20240305" to "r000012-20240305", so the backup keeps
    // its place in the order. From then on it counts towards the Kept replaced ones.
    pinned.folder = backup.folder.parent_path() / ("r" + backup.folder.filename().string().substr(1));
    std::error_code error;
    fs::rename(backup.folder, pinned.folder, error);
    if (error) {
        Log::Warning("Backups: cannot keep " + backup.folder.string() + " out of the rotation: " + error.message());
        return backup;
    }
    SyncToDisk(backup.folder.parent_path());
    return pinned;
}

bool StoreBackups::Restore(const DataFolder& folder, const Backup& backup) {
    // Both copies are whole on the disk before either store is touched.
    for (const char* store : StoreNames) {
        // Written beside the live file, so that the later rename stays within one folder and swaps
        // the whole file in.
        const fs::path incoming = folder.File(store).string() + ".restoring";
        if (!CopyBytes(backup.folder / store, incoming) || !SyncToDisk(incoming)) {
            Log::Error("Backups: cannot restore " + backup.folder.string() + ": " + store + " cannot be copied");
            return false;
        }
    }
    std::error_code error;
    for (const char* store : StoreNames) {
        const fs::path live = folder.File(store);
        // The WAL of the replaced store must never be replayed onto the restored one.
        for (const char* suffix : {"-wal", "-shm"}) fs::remove(live.string() + suffix, error);
        fs::rename(live.string() + ".restoring", live, error);
        if (error) {
            Log::Error("Backups: cannot restore " + backup.folder.string() + ": " + error.message());
            return false;
        }
    }
    SyncToDisk(folder.Path());
    return true;
}

}  // namespace engine
