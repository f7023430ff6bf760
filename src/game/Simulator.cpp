/*
 * Plays the game headless through simulated days and collects check-ins and pacing figures.
 * Simulate picks the data folder and hands it to Run, which starts a new GameApp for each visit on
 * one shared fake clock. The folder carries the game's progress from visit to visit, while Run's
 * own members carry the totals. Within a visit, each frame advances game and clock together, then
 * milestones are observed, the player may act and due check-ins are taken. The scene must be
 * loaded and Watch called before any of that, because the figures are read from the scene's
 * objects.
 */
#include "game/Simulator.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "battle/campaign/LevelManager.h"
#include "battle/dungeon/DoungenController.h"
#include "battle/dungeon/DoungenData.h"
#include "companions/PetManager.h"
#include "companions/PowerUpManager.h"
#include "economy/currency/CurrencyManager.h"
#include "forge/craft/AutoCraft.h"
#include "forge/craft/SystemCraft.h"
#include "frame/PageTable.h"
#include "game/GameApp.h"
#include "game/SimulatedPlayer.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "upgrades/UnlockMerge.h"
#include "upgrades/UpgradeShower.h"

namespace {

using Korvel::system::Currency::CurrencyManager;

/// One stay in the game: when it starts (seconds after local midnight) and how long it lasts.
struct Visit {
    double start;
    double seconds;
};

// Visits are listed in order of time, so the clock moves forward through the day. Returning plays
// 3 x 300 s = 15 minutes a day; the other models share one hour from 19:00.
std::vector<Visit> VisitsOf(PlayerModel model) {
    if (model == PlayerModel::Returning) return {{8 * 3600.0, 300}, {13 * 3600.0, 300}, {20 * 3600.0, 300}};
    return {{19 * 3600.0, 3600}};
}

/// The game time of one simulated frame.
constexpr float FrameSeconds = 1.f / 20.f;
/// A player decides a few times a second, not every frame.
constexpr double ThinkSeconds = 0.25;
/// Check-ins inside the first visit (minutes of play), besides the end of every visit.
constexpr double FirstVisitCheckIns[] = {1, 5, 10, 20, 30};

/// Every lock the game asks about: the pages', the auto-craft panel's with its counts, the
/// power and pet slots', the dungeons', the upgrades' and the features' of the menu rail.
std::vector<Vector2Int> Locks(engine::Scene& scene) {
    // Entries are not merged: two features opening at the same campaign place count as two locks,
    // both in the total and among the opened ones.
    std::vector<Vector2Int> locks;
    auto add = [&](const std::vector<Vector2Int>& more) {
        locks.insert(locks.end(), more.begin(), more.end());
    };
    // A page without a lock adds nothing to the total.
    for (const PageInfo& page : kPageTable)
        if (page.lock) locks.push_back(*page.lock);
    if (const AutoCraft* automatic = scene.FindObjectOfType<AutoCraft>(true)) {
        // The panel's own lock and one for each entry of its count list are separate entries.
        locks.push_back(automatic->unlock);
        add(automatic->lvlNeedsCountMake);
    }
    if (const PowerUpManager* powers = scene.FindObjectOfType<PowerUpManager>(true))
        add(powers->_unlockedPowers);
    if (const PetManager* pets = scene.FindObjectOfType<PetManager>(true)) add(pets->_unlockedPowers);
    if (const DoungenController* dungeons = scene.FindObjectOfType<DoungenController>(true))
        for (const DoungenData* dungeon : dungeons->_doungenDatas)
            if (dungeon) locks.push_back(dungeon->_unlock);
    using Korvel::Tool::Upgrade::UpgradeShower;
    for (const UpgradeShower* upgrade : scene.FindObjectsOfType<UpgradeShower>(true))
        locks.push_back(upgrade->unlock);
    for (const UnlockMerge* feature : scene.FindObjectsOfType<UnlockMerge>(true))
        locks.push_back(feature->_unlock);
    return locks;
}

/// A fresh temporary folder, removed with its content when done.
class ScratchFolder {
public:
    // mkdtemp replaces the X's in the string itself, so `pattern` then holds the real folder name.
    // On failure path_ stays empty, which Simulate reports as an error.
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "forge-simulate-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        // The error_code form of remove_all reports a failed removal without throwing, which
        // matters in a destructor.
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

/// Runs the visits and keeps the figures.
class Run {
public:
    // Keeps references to `options` and `onRow`, so both must outlive the Run; Simulate's
    // parameters do.
    Run(const SimulationOptions& options, const std::string& dataDir,
        const std::function<void(const SimulationResult&, const CheckIn&)>& onRow)
        : options_(options), dataDir_(dataDir), onRow_(onRow), player_(options.model) {
        result_.model = options.model;
        result_.days = options.days;
    }

    // Plays the visits in order and stops at the first that fails. visitNumber runs on across
    // days, so number 0 is the very first visit and not the first of each day.
    bool Play(std::string& error) {
        const auto began = std::chrono::steady_clock::now();
        int visitNumber = 0;
        for (int day = 0; day < options_.days; ++day)
            for (Visit visit : VisitsOf(options_.model)) {
                // Replaces the length of the visit, not its starting time.
                if (options_.visitMinutes > 0) visit.seconds = options_.visitMinutes * 60;
                // Set from the first midnight, not from where the last visit ended, so loading
                // time does not add up. The 13:00 visit of the second day starts 86400 + 46800 =
                // 133200 s after it.
                clock_.Set(firstMidnight_.AddSeconds(day * 86400.0 + visit.start));
                if (!PlayVisit(day, visit, visitNumber++, error)) return false;
                // allLocksDay is -1 until found and then a day from 1. The test comes after the
                // visit, which is therefore played to its end and saved.
                if (options_.stopWhenEveryLockIsOpen && result_.allLocksDay > 0) return Done(began);
            }
        return Done(began);
    }

    bool Done(std::chrono::steady_clock::time_point began) {
        result_.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        return true;
    }

    SimulationResult& result() { return result_; }

private:
    // Covers the whole life of one game: start, loading, play, quit. It returns false, with
    // `error` set, only before play begins.
    bool PlayVisit(int day, const Visit& visit, int number, std::string& error) {
        engine::AppOptions app;
        app.headless = true;
        app.dataDir = dataDir_;
        // Gives each visit of a run its own seed: with seed 1 the visits get 1000, 1001, 1002 and
        // so on. The same options give the same series.
        app.seed = options_.seed * 1000 + uint64_t(number);
        std::unique_ptr<GameApp> game = GameApp::Start(app, error, &clock_);
        if (!game) return false;
        engine::Scene* scene = nullptr;
        // The start-up scene loads the game scene first.
        for (int i = 0; i < 600 && !scene; ++i) {
            // Loading frames move the clock but not played_, so loading is left out of the pacing
            // figures. The limit of 600 frames is 30 simulated seconds.
            Frame(*game);
            engine::Scene& now = game->scene();
            // Both objects are required because Watch uses the campaign without testing it and
            // takes the forge from here.
            if (now.FindObjectOfType<SystemCraft>() && now.FindObjectOfType<LevelManager>()) scene = &now;
        }
        if (!scene) {
            error = "the game scene did not load";
            return false;
        }
        // The game's start switches its log on; a simulation's output is its table.
        engine::Log::SetOutputEnabled(false);
        // Needed at every visit: the objects found in the previous game went away with it.
        Watch(*scene);
        double thought = 0;
        // played_ is the total over all visits, so the end is counted from its present value.
        const double end = played_ + visit.seconds;
        std::vector<double> checkIns;
        // The marks can be compared with played_ directly because it is 0 when visit 0 begins. A
        // mark at or past the visit's end is dropped: a 300 s visit keeps only minute 1, and the
        // closing check-in stands for minute 5.
        if (number == 0)
            for (double minutes : FirstVisitCheckIns)
                if (minutes * 60 < visit.seconds) checkIns.push_back(minutes * 60);
        // The small margin keeps rounding in the summed frame times from adding a frame when the
        // total falls just short of the end.
        while (played_ + 1e-9 < end) {
            Frame(*game);
            played_ += FrameSeconds;
            thought += FrameSeconds;
            Observe(*scene, day);
            if (thought >= ThinkSeconds) {
                // Subtracting, rather than setting to zero, keeps the remainder, so the pace does
                // not drift. Five frames of 0.05 s make one decision.
                thought -= ThinkSeconds;
                // Asked before Act, so it judges what the player finds and not what is left after
                // the action. Each empty look counts as a quarter of a second: 240 of them make
                // one idle minute.
                if (!SimulatedPlayer::HasSomethingToDo(*scene)) {
                    idleSeconds_ += ThinkSeconds;
                    if (day == 0) result_.firstDayMinutesWithNothingToDo += ThinkSeconds / 60;
                }
                player_.Act(*scene);
            }
            // The marks ascend, so the front one is always the next due.
            if (!checkIns.empty() && played_ + 1e-9 >= checkIns.front()) {
                checkIns.erase(checkIns.begin());
                CheckInNow(*scene, day);
            }
        }
        // Must come before the game is reset, since the row is read from the live scene.
        CheckInNow(*scene, day);
        game.reset();  // quits as the player does: everything is saved
        return true;
    }

    // Game and clock advance by the same step; without the second call the game's date would stand
    // still while it plays.
    void Frame(GameApp& game) {
        game.Frame(FrameSeconds);
        clock_.Advance(FrameSeconds);
    }

    // Connects this run to a newly loaded game. The outcome handler captures `this`, which is
    // sound because the game ends inside PlayVisit, before the Run does.
    void Watch(engine::Scene& scene) {
        LevelManager* campaign = scene.FindObjectOfType<LevelManager>();
        campaign->onOutcome.Add([this](int stage, int level, bool won) { Outcome(stage, level, won); });
        forge_ = scene.FindObjectOfType<SystemCraft>();
        // Taken once, in the first visit, so the columns and the lock total stay the same for the
        // whole run.
        if (result_.currencyNames.empty()) {
            if (CurrencyManager* currencies = CurrencyManager::Instance())
                for (int i = 0; i < currencies->length; ++i)
                    if (currencies->GetCurrency(i)->shown)
                        result_.currencyNames.push_back(currencies->GetCurrency(i)->name);
            locks_ = Locks(scene);
            result_.locksTotal = static_cast<int>(locks_.size());
        }
    }

    // Counts defeats in a row on one level at no greater power. Losing twice on a level with power
    // 100 gives 2; losing there again with 120 starts over at 1, and the maximum stays 2.
    void Outcome(int stage, int level, bool won) {
        const BigDouble power = forge_ ? forge_->power : BigDouble(0);
        if (won) {
            ++result_.victories;
            // A victory elsewhere leaves the row standing: going back to win an easier level does
            // not hide being stuck on this one.
            if (stage == lostStage_ && level == lostLevel_) lossesInRow_ = 0;
            return;
        }
        ++result_.defeats;
        // A stronger hero trying again starts a new row.
        if (stage != lostStage_ || level != lostLevel_ || power > lostPower_) lossesInRow_ = 0;
        lostStage_ = stage;
        lostLevel_ = level;
        lostPower_ = power;
        result_.mostDefeatsInARow = std::max(result_.mostDefeatsInARow, ++lossesInRow_);
    }

    // Runs after every frame. Each figure is written once, while it is still negative, so it keeps
    // the first moment, exact to one frame of play.
    void Observe(engine::Scene& scene, int day) {
        SystemCraft* forge = forge_.get();
        if (result_.firstStrikeSeconds < 0 && forge && forge->crafting())
            result_.firstStrikeSeconds = played_;
        // indexProb counts from 0, so any value above it means that a level-up has been applied.
        if (result_.firstForgeLevelUpSeconds < 0 && forge && forge->indexProb > 0)
            result_.firstForgeLevelUpSeconds = played_;
        const LevelManagerStatics& place = LevelManager::Place(scene);
        // _FurthestStage also counts from 0: reaching 1 means the second stage is open and the
        // first is cleared.
        if (result_.firstStageClearedSeconds < 0 && place._FurthestStage >= 1)
            result_.firstStageClearedSeconds = played_;
        // The sign test comes first, so this count over all locks stops once the day is known.
        if (result_.allLocksDay < 0 && OpenLocks(scene) == result_.locksTotal) result_.allLocksDay = day + 1;
    }

    int OpenLocks(engine::Scene& scene) const {
        return static_cast<int>(std::count_if(locks_.begin(), locks_.end(), [&](Vector2Int lock) {
            return LevelManager::ChekUnlock(scene, lock);
        }));
    }

    // Reads the present state into a row, stores it and passes it on. Without a forge, power and
    // forge level keep the defaults of CheckIn.
    void CheckInNow(engine::Scene& scene, int day) {
        CheckIn row;
        row.day = day + 1;
        const engine::LocalDateTime::Fields at = clock_.Now().ToFields();
        char clock[8];
        std::snprintf(clock, sizeof clock, "%02d:%02d", at.hour, at.minute);
        row.clock = clock;
        row.playedMinutes = played_ / 60;
        const LevelManagerStatics& place = LevelManager::Place(scene);
        // The game's places count from 0 and the report's from 1, so 0 and 4 become "1-5".
        row.stage = place._IndexStage + 1;
        row.level = place._Indexlvl + 1;
        row.furthestStage = place._FurthestStage + 1;
        row.furthestLevel = place._FurthestLvl + 1;
        if (SystemCraft* forge = forge_.get()) {
            row.power = forge->power;
            row.forgeLevel = forge->indexProb + 1;
        }
        // Looked up by name in the order of currencyNames, which the report's columns depend on.
        if (CurrencyManager* currencies = CurrencyManager::Instance())
            for (const std::string& name : result_.currencyNames)
                row.currencies.push_back(currencies->CountCurrency(name));
        row.locksOpened = OpenLocks(scene);
        row.minutesWithNothingToDo = idleSeconds_ / 60;
        result_.rows.push_back(row);
        // An empty function must not be called, as that would throw. The row is stored first, so
        // the listener finds it in result_ as well.
        if (onRow_) onRow_(result_, row);
    }

    const SimulationOptions& options_;
    std::string dataDir_;
    const std::function<void(const SimulationResult&, const CheckIn&)>& onRow_;
    SimulatedPlayer player_;
    SimulationResult result_;
    /// The first day starts at midnight of the game's usual first test date.
    engine::LocalDateTime firstMidnight_ = engine::LocalDateTime::FromFields(2026, 3, 1, 0, 0, 0, 0, 210);
    // Initialised from firstMidnight_, which must therefore stay declared above it.
    engine::FakeClock clock_{firstMidnight_};
    engine::Ref<SystemCraft> forge_;
    std::vector<Vector2Int> locks_;
    // Seconds of play over all visits, without loading or the time between visits.
    double played_ = 0;
    double idleSeconds_ = 0;
    // -1 means no defeat yet, so the first one starts a row.
    int lostStage_ = -1, lostLevel_ = -1, lossesInRow_ = 0;
    BigDouble lostPower_;
};

}  // namespace

// Compares whole names exactly, so "Active" is refused where "active" is accepted. A model left
// out of AllPlayerModels cannot be chosen.
std::optional<PlayerModel> ParsePlayerModel(const std::string& name) {
    for (PlayerModel model : AllPlayerModels())
        if (PlayerModelName(model) == name) return model;
    return std::nullopt;
}

// These names are read from the command line and also appear in the header and the default CSV
// name, so changing one changes all three.
std::string PlayerModelName(PlayerModel model) {
    switch (model) {
        case PlayerModel::Idle:
            return "idle";
        case PlayerModel::Active:
            return "active";
        case PlayerModel::AutoCraft:
            return "auto-craft";
        case PlayerModel::Returning:
            return "returning";
    }
    // Reached only by a value outside the enum.
    return "?";
}

std::vector<PlayerModel> AllPlayerModels() {
    return {PlayerModel::Idle, PlayerModel::Active, PlayerModel::AutoCraft, PlayerModel::Returning};
}

std::optional<SimulationResult> Simulate(
    const SimulationOptions& options, std::string& error,
    const std::function<void(const SimulationResult&, const CheckIn&)>& onRow) {
    // Declared before `run`, so it is destroyed after it and the folder outlasts every game played
    // in it. An empty optional means the caller's own folder, which is left in place.
    std::optional<ScratchFolder> scratch;
    if (options.dataDir.empty()) scratch.emplace();
    const std::string dataDir = scratch ? scratch->path() : options.dataDir;
    if (dataDir.empty()) {
        error = "no temporary folder for the simulated device";
        return std::nullopt;
    }
    Run run(options, dataDir, onRow);
    if (!run.Play(error)) return std::nullopt;
    // result() returns a reference, so without the move all rows would be copied.
    return std::move(run.result());
}
