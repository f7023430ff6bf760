#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {
class Component;
class PlainStore;
class Scene;
class SecureStore;
}  // namespace engine
namespace Korvel {
class ISaveBlob;
}

/// Where a section writes at a save point: the scene's stores and its save blob. In a scene
/// without one of them (a test) the pointer is null and the section skips what it would
/// write there.
struct SaveTargets {
    engine::PlainStore* plain = nullptr;
    engine::SecureStore* secure = nullptr;
    Korvel::ISaveBlob* blob = nullptr;
};

/// One saved system's part of every save point. Every member but `name` may be left empty.
struct SaveSection {
    /// Names the system in logs and benchmarks ("forge", "currencies").
    std::string name;
    /// Writes the system's values as they are now into the targets. Runs at every save
    /// point, so it writes everything it owns each time: a value set to what the store holds
    /// already costs nothing to flush.
    std::function<void(const SaveTargets&)> write;
    /// Credits value in flight (reward icons still in the air, a craft still striking) so
    /// that the write sees it; runs before any section writes, at the saves of a pause, focus
    /// loss or quit, and at a save point that waited for it too long.
    std::function<void()> settle;
    /// True while value is in flight that `settle` would credit. A save point of the timer
    /// or of a moment waits for it to land (it then writes a price and what it bought, or
    /// neither), at most MaxInFlightWaitSeconds before it settles.
    std::function<bool()> inFlight;
};

/// The moments a player would hate to lose; each asks for a save point soon.
enum class SaveMoment {
    Purchase,      ///< something paid for (a craft, a forge step, a shop item)
    ForgeLevelUp,  ///< the forge reached its next level
    Equip,         ///< an item put on
    Sale,          ///< an item sold
    CampaignStep,  ///< a battle won or lost moved the campaign
    AdvertReward,  ///< an advert's reward granted
    Import,        ///< progress imported or restored
};
constexpr int SaveMomentCount = 7;

/// The one way progress reaches the disk. Every saved system adds its SaveSection once (in
/// its Awake) and removes it in OnDestroy; a section whose owner has been destroyed is skipped
/// and dropped even when Remove was forgotten. Sections may add or remove sections while a
/// save runs; the change applies to the next save.
///
/// Adding a section:
///
///     void Wallet::Awake() {
///         SavePipeline::Of(scene()).Add(*this, {.name = "wallet", .write = [this](const SaveTargets& t) {
///             if (t.secure) t.secure->SetInt("Coins", coins);
///         }});
///     }
///     void Wallet::Buy() { ...; SavePipeline::Of(scene()).Moment(SaveMoment::Purchase); }
///     void Wallet::OnDestroy() { SavePipeline::Of(scene()).Remove(*this); }
///
/// Systems read their values from the stores as they start, and write them only through
/// their section: then every value of one moment reaches the disk in one transaction (the
/// save blob, the plain and the secure values together, see engine::StorePair), so a crash
/// never keeps a purchase without its price or a price without its purchase.
///
/// A save point runs these phases, always in this order, whatever order the scene's objects
/// were created in:
///
///   1. settle: the managers' `settle` steps (GameStartup, in start-up order), then the
///      sections' settle steps in the order they were added (always at Save; at SavePoint
///      only when value in flight waited too long);
///   2. write: the managers' `save` steps in start-up order, then the sections' writes, then
///      the save blob; skipped in the first SaveGuardSeconds of game time, so a pause right
///      after launch cannot write over what the managers have not read yet (a quit once the
///      scene has started writes even then);
///   3. flush: both stores to disk in one transaction (the program's flush step);
///   4. keep: after a save whose write phase ran, the program's keep step (the rotating
///      backups of the stores, which copy only what the flush put on disk).
///
/// Save (all four, settling first) runs on pause, focus loss and quit and for
/// `GameManager::SaveData`. SavePoint runs on the program's timer while the game plays, and
/// soon after a Moment: settle only when needed, the blob only when it changed.
///
/// Each scene has its own pipeline (`SavePipeline::Of(scene)`), so every scene (a test, a
/// restart) starts with no sections and zero counts.
class SavePipeline {
public:
    /// No write before this much game time.
    static constexpr double SaveGuardSeconds = 3.0;
    /// A save point waits at most this long (real time) for value in flight to land.
    static constexpr double MaxInFlightWaitSeconds = 1.0;

    /// What the pipeline has done in this scene; tests and benchmarks read these.
    struct Counts {
        int saves = 0;       ///< runs of Save (guarded or not)
        int writes = 0;      ///< runs whose write phase ran (past the guard), Save or SavePoint
        int blobSaves = 0;   ///< blob writes, by a write phase or by SaveBlob
        int flushes = 0;     ///< flush phases run
        int keeps = 0;       ///< keep phases run
        int savePoints = 0;  ///< SavePoints that wrote
        std::array<int, SaveMomentCount> moments{};  ///< Moment calls, by moment
    };

    static SavePipeline& Of(engine::Scene& scene);
    /// The current scene's pipeline; null (logged) without a current scene.
    static SavePipeline* Current();

    /// Adds `section` for as long as `owner` lives.
    void Add(engine::Component& owner, SaveSection section);
    /// Removes every section `owner` added.
    void Remove(const engine::Component& owner);
    /// A section with a settle step alone.
    void AddSettle(engine::Component& owner, std::function<void()> step);
    /// A section with a write step alone, for a write that needs no targets.
    void AddWrite(engine::Component& owner, std::function<void()> step);

    /// Asks for a save point soon: the program runs one within a fraction of a second (real
    /// time), however often moments come.
    void Moment(SaveMoment moment);
    /// Moment on the current scene's pipeline; nothing without a current scene.
    static void Ask(SaveMoment moment);
    bool MomentAsked() const { return momentAsked_; }

    /// The flush phase; the program sets it to flush its stores.
    void SetFlush(std::function<void()> flush) { flush_ = std::move(flush); }
    /// The keep phase; the program sets it to keep its backups.
    void SetKeep(std::function<void()> keep) { keep_ = std::move(keep); }

    /// Settle, write (past the guard), flush, keep (when the write ran). A `quit` writes
    /// inside the guard too: the guard keeps pause and focus storms right after launch from
    /// writing, but a quit is the last chance to keep what was played (GameManager asks for
    /// it only once every manager of the scene has started, so all of them have read).
    void Save(engine::Scene& scene, bool quit = false);
    /// A save point of the timer or of a moment: write (past the guard; the blob when it
    /// changed), flush, keep. Waits while a section has value in flight, settling it once it
    /// waited MaxInFlightWaitSeconds (`realSeconds`: the program's unscaled clock). True when
    /// it ran (or had nothing to do inside the guard), false when it waits for a later frame.
    bool SavePoint(engine::Scene& scene, double realSeconds);
    /// Writes the blob alone, with no guard and no flush (the return to the main menu).
    void SaveBlob(engine::Scene& scene);

    const Counts& counts() const { return counts_; }

private:
    struct Entry {
        engine::Ref<engine::Component> owner;
        SaveSection section;
    };
    std::vector<Entry> Live();
    void Settle(engine::Scene& scene, const std::vector<Entry>& now);
    void Write(engine::Scene& scene, const std::vector<Entry>& now, bool blobAlways);
    void FlushAndKeep(bool wrote);
    void WriteBlob(engine::Scene& scene, bool always);

    std::vector<Entry> sections_;
    std::function<void()> flush_;
    std::function<void()> keep_;
    bool momentAsked_ = false;
    double waitingSince_ = -1;  // real time a save point first waited for value in flight
    Counts counts_;
};
