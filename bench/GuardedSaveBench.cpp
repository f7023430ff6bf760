// The guarded save of the real game past its 3 s guard: the application pause makes
// GameManager write the save blob (pair list to JSON, gzip, Base64, into the plain store)
// and the scene's store flush write the plain and secure stores, one transaction each; the
// keep phase then copies both stores into the backups when a copy is due.
// The blob is a grown game's: the eleven currencies, the tutorial, twenty production
// timers, and records of later screens (item levels, missions) to about 500 pairs; the
// secure store holds four forge countdowns and the campaign position.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "BootedGame.h"
#include "core/ISaveBlob.h"
#include "frame/GameManager.h"
#include "frame/TutorialManager.h"
#include "economy/currency/Currency.h"
#include "economy/timer/Timer.h"
#include "economy/timer/TimerFunc.h"
#include "online/Data.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/store/PlainStore.h"
#include "platform/store/SecureStore.h"
#include "platform/store/StoreBackups.h"

namespace {

using Korvel::SpecialData::NameCurrency;
namespace Currency = Korvel::system::Currency;
namespace Timers = Korvel::Tool::Timer;

constexpr int kProductionTimers = 20;
constexpr int kForgeCountdowns = 4;
constexpr size_t kBlobPairs = 500;

// The game booted on a fresh folder, past the save guard, with the timers and records of
// a grown game.
class GrownGame {
public:
    GrownGame() : game(data.Path()) {
        if (!game.ok()) return;
        engine::Log::SetOutputEnabled(false);
        game.Seconds(4);
        engine::Scene& scene = game.scene();
        for (int i = 0; i < kProductionTimers; ++i) {
            auto& timer =
                scene.CreateObject("BaseBuilding_" + std::to_string(i)).AddComponent<Timers::Timer>();
            timer.Init([](int) {}, 60 + 30 * i);
            timers_.emplace_back(&timer);
        }
        for (int i = 0; i < kForgeCountdowns; ++i) {
            auto& countdown =
                scene.CreateObject("ForgeLevel_" + std::to_string(i)).AddComponent<Timers::TimerFunc>();
            countdown.SetInformation(600 * (i + 1), [] {});
            countdown.StartTimer();
            countdowns_.emplace_back(&countdown);
        }
        // The tutorial played through.
        if (TutorialManager* tutorial = GameManager::tutorial())
            for (size_t step = 0; step < tutorial->tutorials.size(); ++step) tutorial->Next(tutorial->state);
        services().secureStore->SetInt("IndexStage", 4);
        services().secureStore->SetInt("IndexLevel", 2);

        // Records of later screens, shaped as those screens write them.
        Korvel::ISaveBlob& blob = *Korvel::ISaveBlob::Current();
        for (int i = 0; Data::instance()->Params.size() < kBlobPairs; ++i) {
            const std::string n = std::to_string(i);
            switch (i % 3) {
                case 0:
                    blob.SetInt("LevelItem_" + n, 3 + i % 40);
                    break;
                case 1:
                    blob.SetString("Achivment_" + n, R"({"level":)" + n + R"(,"count":)" + n + "7}");
                    break;
                default:
                    blob.SetString("DailyMissions" + n, R"([{"id":)" + n + R"(,"count":3,"done":false}])");
                    break;
            }
        }
        services().FlushStores();
    }

    GameServices& services() { return game.game->services(); }

    /// What changes between two save points: coins earned, a building produced, a forge
    /// countdown restarted.
    void Play() {
        ++round_;
        BootedGame::Currencies().AddCurrency(Currency::CurrencyNeeded(NameCurrency::Coin, 37.0), "", "");
        timers_[round_ % timers_.size()]->ResetTime();
        countdowns_[round_ % countdowns_.size()]->StartTimer();
        game.clock.Advance(1.5);
    }

    TempFolder data;
    BootedGame game;

private:
    std::vector<engine::Ref<Timers::Timer>> timers_;
    std::vector<engine::Ref<Timers::TimerFunc>> countdowns_;
    size_t round_ = 0;
};

// Rounds of play, each ended by the application pause's save (timed); with `copy` the
// save's backup is forced as when it is due. Due copies are minutes apart in play, so a
// round starts with the last one ended.
void PauseRounds(benchmark::State& state, GrownGame& grown, bool copy) {
    for (auto _ : state) {
        state.PauseTiming();
        if (copy) grown.services().backups->WaitForCopy();
        grown.game.scene().SendApplicationPause(false);
        grown.Play();
        state.ResumeTiming();
        grown.game.scene().SendApplicationPause(true);
        if (copy) grown.services().KeepSave(true);
    }
}

void BM_GuardedSaveOnPause(benchmark::State& state) {
    GrownGame grown;
    if (!grown.game.ok()) return state.SkipWithError(grown.game.error.c_str());
    LogTally tally(grown.game.scene());
    PauseRounds(state, grown, false);
    GameServices& services = grown.services();
    if (services.plainStore->HasPendingChanges() || services.secureStore->HasPendingChanges())
        state.SkipWithError("the pause left changes unwritten");
    const auto& pairs = Data::instance()->Params;
    state.counters["pairs"] = double(pairs.size());
    const auto starting = [&pairs](std::string_view prefix) {
        return double(std::count_if(pairs.begin(), pairs.end(), [prefix](const Data::StringClass& pair) {
            return pair.key.rfind(prefix, 0) == 0;
        }));
    };
    state.counters["currency_pairs"] =
        starting(Currency::Currency::MantissaPrefix) + starting(Currency::Currency::ExponentPrefix);
    state.counters["timer_pairs"] = starting(Timers::PeriodicTimer::OldTimePrefix);
    state.counters["tutorial_pairs"] = starting(TutorialManager::SaveKey);
    state.counters["blob_bytes"] = double(services.plainStore->GetString(Data::StoreKey).size());
    tally.Report(state);
}
BENCHMARK(BM_GuardedSaveOnPause)->Unit(benchmark::kMillisecond);

// The same save split in its two halves, to show where the time goes.
void SaveHalf(benchmark::State& state, bool blob) {
    GrownGame grown;
    if (!grown.game.ok()) return state.SkipWithError(grown.game.error.c_str());
    for (auto _ : state) {
        state.PauseTiming();
        grown.Play();
        if (!blob) GameManager::SaveData();  // the flush alone needs the new blob pending
        state.ResumeTiming();
        if (blob)
            GameManager::SaveData();
        else
            grown.services().FlushStores();
        state.PauseTiming();
        if (blob) grown.services().FlushStores();  // the next round starts from a written store
        state.ResumeTiming();
    }
}
void BM_GuardedSaveBlobOnly(benchmark::State& state) {
    SaveHalf(state, true);
}
void BM_GuardedSaveFlushOnly(benchmark::State& state) {
    SaveHalf(state, false);
}
BENCHMARK(BM_GuardedSaveBlobOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GuardedSaveFlushOnly)->Unit(benchmark::kMillisecond);

// The save point when its backup is due (a new day, ten minutes since the last copy, the
// quit): the guarded save, then the start of a consistent copy of both stores into the
// rotation, which runs on the backups' worker.
void BM_GuardedSaveWithBackupCopy(benchmark::State& state) {
    GrownGame grown;
    if (!grown.game.ok()) return state.SkipWithError(grown.game.error.c_str());
    PauseRounds(state, grown, true);
    grown.services().backups->WaitForCopy();
    state.counters["backups"] = double(engine::StoreBackups::List(*grown.services().folder).size());
}
BENCHMARK(BM_GuardedSaveWithBackupCopy)->Unit(benchmark::kMillisecond);

// The copy alone.
void BM_BackupCopyOfBothStores(benchmark::State& state) {
    GrownGame grown;
    if (!grown.game.ok()) return state.SkipWithError(grown.game.error.c_str());
    grown.game.scene().SendApplicationPause(true);
    for (auto _ : state) {
        grown.services().KeepSave(true);
        grown.services().backups->WaitForCopy();
    }
}
BENCHMARK(BM_BackupCopyOfBothStores)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The save point a purchase asks for: the grown game's round of play, then a moment and the
// save point the program runs for it (write, the blob as it changed, the joint commit of
// both stores), on the main thread.
void BM_SavePointAfterAPurchase(benchmark::State& state) {
    GrownGame grown;
    if (!grown.game.ok()) return state.SkipWithError(grown.game.error.c_str());
    engine::Scene& scene = grown.game.scene();
    SavePipeline& pipeline = SavePipeline::Of(scene);
    double now = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        grown.Play();
        grown.services().secureStore->SetInt("IndexStage", pipeline.counts().savePoints % 7);
        pipeline.Moment(SaveMoment::Purchase);
        grown.services().backups->WaitForCopy();
        state.ResumeTiming();
        if (!pipeline.SavePoint(scene, now += 1)) state.SkipWithError("the save point waited");
    }
    if (grown.services().plainStore->HasPendingChanges() || grown.services().secureStore->HasPendingChanges())
        state.SkipWithError("the save point left changes unwritten");
    state.counters["save_points"] = double(pipeline.counts().savePoints);
}
BENCHMARK(BM_SavePointAfterAPurchase)->Unit(benchmark::kMillisecond);

}  // namespace
