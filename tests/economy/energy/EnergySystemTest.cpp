/*
 * Checks generators that earn a pending amount over time, both while running and between two
 * launches, and the content file that describes them. Launch builds a new scene around a store and
 * clock that live on, and Relaunch puts a save and a clock change in front of it, so what a
 * generator remembers must have passed through the store. Collecting moves the pending amount into
 * the currency manager of the current scene. The content tests use no scene and read their files
 * through a ContentReader.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>

#include "core/GameEvents.h"
#include "economy/currency/CurrencyTestSupport.h"
#include "economy/energy/EnergyContent.h"
#include "economy/energy/EnergySystem.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Clock.h"
#include "platform/store/DataFolder.h"
#include "platform/store/SecureStore.h"
#include "support/TempFolder.h"

namespace {

using Kind = Korvel::SpecialData::NameCurrency;

// One device: the secure store on disk, a fake clock and the currency registry. Relaunch
// saves the generators, moves the clock and loads them again in a fresh scene, as a
// close and a later start do.
class Energy : public testing::Test {
protected:
    Energy() : folder(engine::DataFolder::Open(dir.Path())) {
        engine::StoreKey key{};
        key.fill(3);
        store = engine::SecureStore::Open(*folder, key);
        Launch();
    }

    void Launch() {
        // The assignment destroys the previous scene, so the old system pointer is dead until it
        // is set again below. The new scene brings its own save blob, so currency balances start
        // afresh while generator data stays in the store.
        world = std::make_unique<CurrencyScene>();
        world->scene.SetClock(&clock);
        world->scene.SetService<engine::SecureStore>(store.get());
        world->MakeManager();
        auto scope = world->scene.Construct();
        system = &world->scene.CreateObject("EnergySystem").AddComponent<EnergySystem>();
        EnergySystem::Currency hammers;
        // The other settings keep their defaults. The expected numbers below rest on one unit per
        // 60 seconds and a cap of 100.
        hammers.name = "Hammers";
        hammers.typeReward.type = static_cast<int>(Kind::Potk);
        system->currencies.push_back(hammers);
    }
    // Saving comes before the clock moves, so the stored time is the moment of closing. The
    // argument may be negative, for a clock that was set back.
    void Relaunch(double secondsLater) {
        system->SaveAll();
        clock.Advance(secondsLater);
        Launch();
        system->Load();
    }
    // Refers into the current system, so it must be fetched again after each launch.
    EnergySystem::Currency& hammers() { return system->currencies[0]; }
    BigDouble Balance() {
        return Korvel::system::Currency::CurrencyManager::Instance()->CountCurrency(
            static_cast<int>(Kind::Potk));
    }

    // Members are destroyed in reverse order, so the scene goes before the clock and store it
    // points to, and the folder on disk goes last.
    TempFolder dir;
    std::optional<engine::DataFolder> folder;
    std::unique_ptr<engine::SecureStore> store;
    engine::FakeClock clock;
    std::unique_ptr<CurrencyScene> world;
    EnergySystem* system = nullptr;
};

TEST_F(Energy, FirstRunFillsNothingOffline) {
    system->Load();
    EXPECT_EQ(hammers().currentAmount, BigDouble(0));
    EXPECT_EQ(hammers().offlineFilled, BigDouble(0));
    EXPECT_FLOAT_EQ(hammers().timer, 0);
}

// Closed with 10 pending; the whole intervals of the time away are added, the part of an
// interval stays on the timer, and the cap holds (the timer then stands still).
TEST_F(Energy, TimeAwayFillsWholeIntervalsUpToTheCap) {
    struct Case {
        double away;
        double pending, timer, filled;
    };
    // 150 s is two intervals and 30 s; 59 s is less than one interval; ten hours is 600 intervals,
    // of which only 90 fit under the cap.
    for (const Case c : {Case{150, 12, 30, 2}, Case{59, 10, 59, 0}, Case{10 * 3600, 100, 0, 90}}) {
        SCOPED_TRACE(c.away);
        hammers().currentAmount = BigDouble(10);
        Relaunch(c.away);
        // The timer does not survive a restart: the first case leaves 30, yet 59 s more gives 59,
        // not 89.
        EXPECT_EQ(hammers().currentAmount, BigDouble(c.pending));
        EXPECT_NEAR(hammers().timer, c.timer, 1e-3);
        EXPECT_EQ(hammers().offlineFilled, BigDouble(c.filled));
    }
    hammers().timer = 30;
    // The last case left the generator full at 100, so these 100 s count for nothing.
    hammers().UpdateCurrency(100);
    EXPECT_FLOAT_EQ(hammers().timer, 30) << "a full generator's timer does not run";
}

TEST_F(Energy, RunningFillAddsWholeIntervalsAndKeepsTheRest) {
    hammers().UpdateCurrency(59);
    EXPECT_EQ(hammers().currentAmount, BigDouble(0));
    hammers().UpdateCurrency(131);  // 190 s in all
    // 59 + 131 is 190 s, or 3 x 60 + 10. One call can add several units.
    EXPECT_EQ(hammers().currentAmount, BigDouble(3));
    EXPECT_NEAR(hammers().timer, 10, 1e-3);
}

// A clock set back before the save must not take back what was earned.
TEST_F(Energy, ClockSetBackNeverLowersThePendingAmount) {
    hammers().currentAmount = BigDouble(10);
    Relaunch(-3600);
    EXPECT_EQ(hammers().currentAmount, BigDouble(10));
    // A negative timer would make the next unit take longer than a full interval.
    EXPECT_GE(hammers().timer, 0);
    EXPECT_EQ(hammers().offlineFilled, BigDouble(0));
}

TEST_F(Energy, DamagedSaveTimeIsKeptAsideAndFillsNothing) {
    hammers().currentAmount = BigDouble(7);
    system->SaveAll();
    // Written after the save and before the load. Relaunch cannot be used here, since it would
    // save a good time over it. The text begins with digits, so reading just the leading number is
    // not enough to reject it.
    store->SetString("Hammers_LastTime", "12ab");
    clock.Advance(3600);
    Launch();
    system->Load();
    EXPECT_EQ(hammers().currentAmount, BigDouble(7));
    EXPECT_EQ(store->GetString("Hammers_LastTimeDamaged"), "12ab");
    EXPECT_FALSE(store->HasKey("Hammers_LastTime"));
}

TEST_F(Energy, CollectGrantsThePendingAmountAndClearsItAtOnce) {
    int collects = 0;
    world->scene.Statics<Korvel::GameEvents>().happened.Add(
        [&](Korvel::GameEvent event) { collects += event == Korvel::GameEvent::Collect; });
    hammers().currentAmount = BigDouble(12);
    const BigDouble before = Balance();
    system->CliamAll({0, 0, 0});  // no flying layer in this scene: granted at once
    EXPECT_EQ(hammers().currentAmount, BigDouble(0));
    EXPECT_EQ(Balance(), before + BigDouble(12));
    // Nothing is pending any more, so the second collect neither pays nor raises the event.
    system->CliamAll({0, 0, 0});
    EXPECT_EQ(Balance(), before + BigDouble(12));
    EXPECT_EQ(collects, 1) << "an empty collect is not counted";
}

TEST(EnergyContentFile, RefusesBrokenGeneratorsWithTheirPlace) {
    TempFolder data;
    {
        // The inner block closes the stream, so the file is complete on disk before the reader
        // opens it.
        std::ofstream out(data.Path() / "Energy.json");
        // Two faults in one file: an interval of 0 and a repeated name. Names must differ because
        // the store keys are built from them, as in Hammers_LastTime.
        out << R"({"currencies": [{"name": "A", "title": "الف", "typeReward": {"type": "Potk"}, "interval": 0,
                    "maxAmount": 10}, {"name": "A", "title": "ب", "typeReward": {"type": "Gem"}, "maxAmount": 5}]})";
    }
    engine::ContentReader reader(data.Path());
    EXPECT_FALSE(EnergyContent::Load(reader));
    // Both places must appear, so loading goes on after the first fault.
    const std::string report = reader.Report();
    EXPECT_NE(report.find("currencies[0].interval"), std::string::npos) << report;
    EXPECT_NE(report.find("currencies[1].name"), std::string::npos) << report;
}

TEST(EnergyContentFile, TheGamesGeneratorsLoad) {
    // FORGE_SOURCE_DIR must be set when this runs: getenv returns null without it, and a path
    // cannot be built from null.
    engine::ContentReader reader(std::filesystem::path(std::getenv("FORGE_SOURCE_DIR")) / "assets" / "data");
    const auto content = EnergyContent::Load(reader);
    ASSERT_TRUE(content) << reader.Report();
    ASSERT_FALSE(content->currencies.empty());
    EXPECT_EQ(content->currencies[0].typeReward.type, static_cast<int>(Kind::Potk));
}

}  // namespace
