#pragma once
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/store/DataFolder.h"

namespace engine {

class PlainStore;
class SecureStore;

/// The last good saves of both stores, in the data folder's `backups/`: the newest save of
/// each of the last Kept days a save was made on (a later save the same day replaces that
/// day's), and apart from those the last Kept stores put aside before something replaced
/// them (an import, a restore).
///
/// A backup is a folder holding a consistent copy of each store (SQLite's VACUUM INTO),
/// synced, then renamed into place; an old one is renamed away before it is removed. A crash
/// at any moment leaves each backup whole or absent, and the stores untouched. Folders are
/// numbered in the order they were made, so a clock set back cannot make a new backup look
/// older than the ones it replaces.
///
/// A save point's copy runs on a worker thread, through read connections of its own, so the
/// save point does not wait for the disk. One copy runs at a time; a copy asked for while one
/// runs follows it. Both copies must be of one save: the stores are not flushed while a copy
/// runs (WaitForCopy first).
class StoreBackups {
public:
    static constexpr const char* FolderName = "backups";
    static constexpr int Kept = 3;
    /// A save point copies the stores when the day changed since the last copy, or this long
    /// after it; a quit always copies.
    static constexpr double SaveIntervalSeconds = 600;

    struct Backup {
        std::filesystem::path folder;
        int number = 0;         ///< the order it was made in
        std::string day;        ///< YYYYMMDD of the local clock when it was made
        bool replaced = false;  ///< put aside before a replace, outside the daily rotation
        bool beside = false;    ///< a save of a run that found damage, outside the daily rotation
    };

    StoreBackups(const DataFolder& folder, PlainStore& plain, SecureStore& secure, const IWallClock& clock);
    /// Waits for the copies asked for.
    ~StoreBackups();
    StoreBackups(const StoreBackups&) = delete;
    StoreBackups& operator=(const StoreBackups&) = delete;

    /// After a save that reached the disk: starts today's backup on the worker, when due
    /// (see SaveIntervalSeconds) or `force`d. A failed copy is logged, and the next save
    /// point is due again.
    void KeepSave(bool force = false);
    /// Waits until no copy runs or is asked for; false when one since the last wait failed.
    bool WaitForCopy();
    /// Puts both stores as they are now (pending changes flushed first) into the backups,
    /// outside the daily rotation, before the caller replaces them (an import); done before
    /// it returns. False, logged, when they could not be kept: the caller must not replace
    /// them then.
    bool KeepBeforeReplace();
    /// This run started on stores found damaged: its saves go beside the daily rotation (the
    /// last Kept of them), so none of them can rotate a good day's backup away.
    void KeepBesideRotation();

    /// Every complete backup in `folder`, newest first.
    static std::vector<Backup> List(const DataFolder& folder);
    /// The newest backup whose two stores open and read whole.
    static std::optional<Backup> NewestReadable(const DataFolder& folder);
    /// Moves a day's backup out of the daily rotation (among the replaced), so that saves of
    /// a start that found its stores damaged cannot rotate it away; the moved backup.
    static Backup Pin(const Backup& backup);
    /// Puts the backup's stores in place of the folder's. The stores must be closed; the
    /// caller keeps what they held first (KeepBeforeReplace). False, logged, on failure.
    static bool Restore(const DataFolder& folder, const Backup& backup);

private:
    enum class Kind { Day, Replaced, Beside };
    /// `day`: YYYYMMDD of the save it keeps, read off the clock on the caller's thread.
    bool Make(Kind kind, const std::string& day);
    void Work();

    DataFolder folder_;
    PlainStore& plain_;
    SecureStore& secure_;
    const IWallClock& clock_;
    std::optional<LocalDateTime> lastSaveCopy_;

    // The worker's state, under mutex_.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::string> askedDay_;  ///< a copy asked for and not started, of that day
    bool running_ = false;
    bool failed_ = false;
    bool stopping_ = false;
    bool beside_ = false;
    std::thread worker_;  // last: started when everything it reads is set
};

}  // namespace engine
