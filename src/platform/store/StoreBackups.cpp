/*
 * Copies the two store files into numbered folders, rotates old folders out, and puts a chosen
 * copy back. KeepSave leaves a day in askedDay_, and the worker in Work takes it and calls Make.
 * KeepBeforeReplace calls Make on the caller's own thread, after waiting for the worker. Requests,
 * results and the time of the last copy are shared under mutex_, and changed_ signals changes both
 * ways. List, through Parse, decides what counts as a backup, so numbering, rotation and the
 * search for a readable copy agree.
 */
#include "platform/store/StoreBackups.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"
#include "platform/store/DurableFiles.h"
#include "platform/store/KeyValueFile.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* StoreNames[] = {PlainStore::FileName, SecureStore::FileName};

// The year is cut to four digits so the text has the eight characters Parse expects: 5 March 2024
// gives 20240305.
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
    // One letter, six digits, a dash and eight digits make 16 characters, as in d000042-20240305.
    // Names starting with a dot, used for unfinished copies and removals, fail here.
    if (name.size() != 16 || (name[0] != 'd' && name[0] != 'r') || name[7] != '-') return std::nullopt;
    for (size_t i = 1; i < name.size(); ++i)
        if (i != 7 && (name[i] < '0' || name[i] > '9')) return std::nullopt;
    std::error_code error;
    for (const char* store : StoreNames)
        if (!fs::is_regular_file(folder / store, error)) return std::nullopt;
    // Six checked digits always fit an int, so stoi cannot throw.
    return StoreBackups::Backup{folder, std::stoi(name.substr(1, 6)), name.substr(8), name[0] == 'r'};
}

// Renamed away before it is removed, so a crash part way leaves no half backup under a
// backup's name.
void Remove(const fs::path& folder) {
    const fs::path doomed = folder.parent_path() / ("." + folder.filename().string() + ".removing");
    std::error_code error;
    fs::rename(folder, doomed, error);
    // When the rename fails the folder is removed under its own name. A leftover .removing folder
    // is swept by the next Make.
    fs::remove_all(error ? folder : doomed, error);
}

}  // namespace

StoreBackups::StoreBackups(const DataFolder& folder, PlainStore& plain, SecureStore& secure,
                           const IWallClock& clock)
    : folder_(folder), plain_(plain), secure_(secure), clock_(clock), worker_([this] { Work(); }) {}

StoreBackups::~StoreBackups() {
    {
        std::unique_lock lock(mutex_);
        // Waiting for idle before setting stopping_ lets a copy already asked for finish.
        changed_.wait(lock, [&] { return !askedDay_ && !running_; });
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void StoreBackups::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stopping_ || askedDay_; });
        if (!askedDay_) return;
        const std::string day = std::move(*askedDay_);
        // Moving the string out leaves the optional engaged, so without the reset the same day
        // would be copied again and waiters would never see the worker idle.
        askedDay_.reset();
        // Set before the lock is released, so no waiter finds the request gone and the copy not
        // yet marked as running.
        running_ = true;
        lock.unlock();
        const bool made = Make(false, day);
        lock.lock();
        running_ = false;
        if (!made) {
            failed_ = true;
            // KeepSave recorded the time when it asked, not when the copy succeeded. Forgetting it
            // makes the next save due at once.
            lastSaveCopy_.reset();
        }
        changed_.notify_all();
    }
}

bool StoreBackups::WaitForCopy() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !askedDay_ && !running_; });
    // Reading the failure also clears it, so one failure is reported to one wait.
    return !std::exchange(failed_, false);
}

std::vector<StoreBackups::Backup> StoreBackups::List(const DataFolder& folder) {
    std::vector<Backup> found;
    std::error_code error;
    // A missing backups folder sets error and gives the end iterator, so the list is empty.
    for (fs::directory_iterator it(folder.Path() / FolderName, error), end; !error && it != end; it.increment(error))
        if (auto backup = Parse(it->path())) found.push_back(std::move(*backup));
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

void StoreBackups::KeepSave(bool force) {
    const LocalDateTime now = clock_.Now();
    {
        const std::lock_guard lock(mutex_);
        // A second save on the same day is skipped 599 seconds after the last copy and taken at
        // 600. A negative difference means the clock was set back; without that test, copies could
        // pause until it caught up.
        const bool due = force || !lastSaveCopy_ || now.DayNumber() != lastSaveCopy_->DayNumber() ||
                         now.SecondsSince(*lastSaveCopy_) >= SaveIntervalSeconds ||
                         now.SecondsSince(*lastSaveCopy_) < 0;
        if (!due) return;
        lastSaveCopy_ = now;
        askedDay_ = DayOf(now);  // one asked while another waits replaces it: the newer save
    }
    changed_.notify_all();
}

bool StoreBackups::KeepBeforeReplace() {
    // The worker's copy reads the stores as flushed: it ends before they change.
    WaitForCopy();
    if (!plain_.Flush() || !secure_.Flush()) {
        Log::Error("Backups: the stores cannot be written, so they cannot be kept before they are replaced: " +
                   plain_.LastFlushError() + " " + secure_.LastFlushError());
        return false;
    }
    // Runs with the worker idle, so two calls of Make do not share the folder.
    return Make(true, DayOf(clock_.Now()));
}

bool StoreBackups::Make(bool replaced, const std::string& day) {
    const fs::path root = folder_.Path() / FolderName;
    std::error_code error;
    fs::create_directories(root, error);
    // Errors up to here are not checked, because creating the fresh folder below fails too if the
    // root is unusable.
    fs::permissions(root, fs::perms::owner_all, fs::perm_options::replace, error);
    // Leftovers of a copy or a removal that a crash interrupted.
    for (fs::directory_iterator it(root, error), end; !error && it != end; it.increment(error))
        if (it->path().filename().string().starts_with(".")) fs::remove_all(it->path(), error);

    const std::vector<Backup> before = List(folder_);
    // Daily and replaced backups share one sequence, and List puts the highest number first: after
    // 41 comes 42, whatever the letter.
    const int number = before.empty() ? 1 : before.front().number + 1;
    char name[32];
    std::snprintf(name, sizeof name, "%c%06d-%s", replaced ? 'r' : 'd', number % 1000000, day.c_str());
    // Built beside its final place under a dotted name, so List ignores it until the rename.
    const fs::path fresh = root / ("." + std::string(name) + ".new");
    fs::create_directories(fresh, error);
    if (!error) fs::permissions(fresh, fs::perms::owner_all, fs::perm_options::replace, error);
    std::string why;
    bool copied = !error && std::all_of(std::begin(StoreNames), std::end(StoreNames), [&](const char* store) {
        return KeyValueFile::Copy(folder_.File(store), fresh / store, why);
    });
    if (copied && !SyncToDisk(fresh)) {
        copied = false;
        why = "cannot sync " + fresh.string();
    }
    if (copied) fs::rename(fresh, root / name, error);
    if (!copied || error) {
        Log::Error("Backups: cannot keep a copy of the stores in " + root.string() + ": " +
                   (error ? error.message() : why));
        fs::remove_all(fresh, error);
        return false;
    }
    // Comes before the rotation, so the new name is synced ahead of removing older backups.
    SyncToDisk(root);

    // Newest first: the first of each day stays, up to Kept days; the replaced apart.
    std::set<std::string> days;
    int replacedKept = 0;
    for (const Backup& backup : List(folder_)) {
        // With Kept at 3, daily backups of the 5th, 5th, 4th, 3rd and 2nd, newest first, keep the
        // first, third and fourth: the second repeats a day and the last makes a fourth day.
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
    // Only the letter changes, d000042-20240305 to r000042-20240305, so number and day still
    // parse. It then counts among the replaced backups that Make limits to Kept.
    pinned.folder = backup.folder.parent_path() / ("r" + backup.folder.filename().string().substr(1));
    std::error_code error;
    fs::rename(backup.folder, pinned.folder, error);
    if (error) {
        Log::Warning("Backups: cannot keep " + backup.folder.string() + " out of the rotation: " + error.message());
        // The unchanged backup is still valid to restore from, but stays in the daily rotation.
        return backup;
    }
    SyncToDisk(backup.folder.parent_path());
    return pinned;
}

bool StoreBackups::Restore(const DataFolder& folder, const Backup& backup) {
    // Both copies are whole on the disk before either store is touched.
    for (const char* store : StoreNames) {
        const fs::path incoming = folder.File(store).string() + ".restoring";
        if (!CopyBytes(backup.folder / store, incoming) || !SyncToDisk(incoming)) {
            Log::Error("Backups: cannot restore " + backup.folder.string() + ": " + store + " cannot be copied");
            return false;
        }
    }
    std::error_code error;
    for (const char* store : StoreNames) {
        const fs::path live = folder.File(store);
        // The journal or WAL of the replaced store must never be replayed onto the restored one.
        for (const char* suffix : {"-journal", "-wal", "-shm"}) fs::remove(live.string() + suffix, error);
        // The incoming file lies beside the live one, so this rename swaps it in without copying.
        // It also overwrites any error left by the removals above.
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
