#pragma once
#include <functional>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {
class Component;
class Scene;
}  // namespace engine

/// The one way progress reaches the disk. A save runs three phases, always in this order,
/// whatever order the scene's objects were created in:
///
///   1. settle: everything that holds value in flight credits it (reward icons still in
///      the air, a running craft): the managers' `settle` steps (GameStartup, in start-up
///      order), then the components' settle steps in the order they were added;
///   2. write: the managers' `save` steps in start-up order, then the components' write
///      steps, then the save blob; skipped in the first SaveGuardSeconds of game time, so
///      a pause right after launch cannot write over what the managers have not read yet
///      (a quit once the scene has started writes even then);
///   3. flush: the stores to disk, one transaction each (the program's flush step);
///   4. keep: after a save whose write phase ran, the program's keep step (the rotating
///      backups of the stores, which copy only what the flush put on disk).
///
/// GameManager runs it on pause, focus loss and quit, and for `GameManager::SaveData`.
/// Settle and flush run inside the guard too: credited value stays in memory and what the
/// stores already hold reaches the disk.
///
/// A component adds its steps once (in Awake) and removes them in OnDestroy; a step whose
/// owner has been destroyed is skipped and dropped even when Remove was forgotten. Steps
/// may add or remove steps while a save runs; the change applies to the next save.
///
/// Each scene has its own pipeline (`SavePipeline::Of(scene)`), so every scene (a test, a
/// restart) starts with no steps and zero counts.
class SavePipeline {
public:
    /// No write before this much game time.
    static constexpr double SaveGuardSeconds = 3.0;

    /// What the pipeline has done in this scene; tests and benchmarks read these.
    struct Counts {
        int saves = 0;      ///< runs of the three phases (guarded or not)
        int writes = 0;     ///< runs whose write phase ran (past the guard)
        int blobSaves = 0;  ///< blob writes, by a write phase or by SaveBlob
        int flushes = 0;    ///< flush phases run
        int keeps = 0;      ///< keep phases run
    };

    static SavePipeline& Of(engine::Scene& scene);
    /// The current scene's pipeline; null (logged) without a current scene.
    static SavePipeline* Current();

    /// Adds `step` to the settle phase for as long as `owner` lives.
    void AddSettle(engine::Component& owner, std::function<void()> step);
    /// Adds `step` to the write phase (after the managers, before the blob).
    void AddWrite(engine::Component& owner, std::function<void()> step);
    /// Removes every step `owner` added.
    void Remove(const engine::Component& owner);
    /// The flush phase; the program sets it to flush its stores.
    void SetFlush(std::function<void()> flush) { flush_ = std::move(flush); }
    /// The keep phase; the program sets it to keep its backups.
    void SetKeep(std::function<void()> keep) { keep_ = std::move(keep); }

    /// Settle, write (past the guard), flush, keep (when the write ran). A `quit` writes
    /// inside the guard too: the guard keeps pause and focus storms right after launch from
    /// writing, but a quit is the last chance to keep what was played (GameManager asks for
    /// it only once every manager of the scene has started, so all of them have read).
    void Save(engine::Scene& scene, bool quit = false);
    /// Writes the blob alone, with no guard and no flush (the return to the main menu).
    void SaveBlob(engine::Scene& scene);

    const Counts& counts() const { return counts_; }

private:
    struct Step {
        engine::Ref<engine::Component> owner;
        std::function<void()> run;
    };
    static void RunSteps(std::vector<Step>& steps);
    void WriteBlob(engine::Scene& scene);

    std::vector<Step> settle_;
    std::vector<Step> write_;
    std::function<void()> flush_;
    std::function<void()> keep_;
    Counts counts_;
};
