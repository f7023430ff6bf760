/*
 * Checks the daily set of missions: how it is picked, counted, claimed, saved and renewed, and
 * which content files are refused. Launch prepares a component with a pool of six but leaves Init
 * to the test, so hooks and limits can be set first. Init then restores the saved set or picks a
 * new one by the day, Use reports progress on the front mission, and Claim pays it and brings up
 * the next. The blob is handed from one scene to the next, so a restart keeps progress and
 * balances.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>

#include "economy/currency/CurrencyTestSupport.h"
#include "economy/mission/DailyMission.h"
#include "economy/mission/DailyMissionContent.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Clock.h"
#include "support/TempFolder.h"

namespace {

using Kind = Korvel::SpecialData::NameCurrency;
using Msision = DailyMission::Msision;

// Builds a pool entry that pays in Potk. The title is made from the name so that a test can work
// out the expected title of whichever mission was picked.
DailyMission::DailyMissionData Entry(const char* name, int target, int hammers) {
    DailyMission::DailyMissionData entry;
    entry.name = name;
    entry.defaultValue = target;
    entry.reward = {Kind::Potk, BigDouble(hammers)};
    entry.title = std::string("متن ") + name;
    return entry;
}

// The game on one device: the save blob outlives each launch, the clock is the test's.
class Missions : public testing::Test {
protected:
    Missions() { Launch(); }

    void Launch(int length = 5) {
        // The blob is copied out first, because replacing the scene on the next line destroys the
        // one that holds it. The first launch starts with an empty blob.
        auto blob = world ? world->blob : FakeSaveBlob{};
        world = std::make_unique<CurrencyScene>();
        // Must be in place before MakeManager, which loads the balances from it.
        world->blob = blob;
        world->scene.SetClock(&clock);
        world->MakeManager();
        auto scope = world->scene.Construct();
        missions = &world->scene.CreateObject("DailyMission").AddComponent<DailyMission>();
        missions->length = length;
        // Six entries against a default length of five, so a pick always leaves one out.
        for (const char* name :
             {"Defeat_Enemy", "Craft_Item", "Sell_Item", "Win_Level", "Watch_Ads", "Spin_Wheel"})
            missions->missions.push_back(Entry(name, 3, 10));
    }
    /// Makes `kind` the current mission by claiming until it is first (each mission occurs once).
    DailyMission::Item& Current() { return missions->missionSelected.front(); }
    // The result is dereferenced unchecked, so the current mission must carry a name that maps to
    // a kind.
    Msision CurrentKind() { return *DailyMission::MsisionFromName(Current().name); }
    void Report(Msision kind, int times) {
        for (int i = 0; i < times; ++i) missions->Use(kind);
    }
    BigDouble Hammers() {
        return Korvel::system::Currency::CurrencyManager::Instance()->CountCurrency(
            static_cast<int>(Kind::Potk));
    }

    // The 5th of the month is the day the tests below expect to find saved.
    engine::FakeClock clock{engine::LocalDateTime::FromFields(2024, 3, 5, 9, 0, 0)};
    std::unique_ptr<CurrencyScene> world;
    DailyMission* missions = nullptr;
};

TEST_F(Missions, FirstRunPicksFiveDifferentMissionsAndSavesTheDay) {
    missions->Init();
    ASSERT_EQ(missions->missionSelected.size(), 5u);
    std::set<std::string> names;
    for (const auto& item : missions->missionSelected) {
        names.insert(item.name);
        EXPECT_EQ(item.now, 0);
        EXPECT_EQ(item.capecity, 3);
        EXPECT_EQ(item.title, "متن " + item.name);
    }
    EXPECT_EQ(names.size(), 5u) << "no mission twice in a day";
    // The first number is the position of the current mission, counted from 1, so it reads 1 with
    // nothing done yet.
    EXPECT_EQ(missions->doneCount(), "1/5");
    EXPECT_EQ(world->blob.GetInt(DailyMission::DayKey, 0), 5);
    EXPECT_NE(world->blob.GetString(DailyMission::MissionsKey, "").find("\"capecity\":3"), std::string::npos);
}

// Only the current mission's kind counts, every report saves, and nothing counts past the
// target while the reward waits; the claim pays and moves on.
TEST_F(Missions, CountsTheCurrentKindUntilCompleteThenClaimMovesOn) {
    missions->Init();
    const Msision kind = CurrentKind();
    // The pick is random, so a kind that differs from the current one has to be chosen at run
    // time.
    const Msision other = kind == Msision::Defeat_Enemy ? Msision::Craft_Item : Msision::Defeat_Enemy;
    // Init has already written this key; erasing it shows whether the next report writes it again.
    world->blob.values.erase(DailyMission::MissionsKey);
    Report(other, 1);
    EXPECT_EQ(Current().now, 0);
    EXPECT_FALSE(world->blob.GetString(DailyMission::MissionsKey, "").empty()) << "a mismatch still saves";

    // Three reports reach the target, and the last two find the reward waiting.
    Report(kind, 5);
    EXPECT_EQ(Current().now, 3) << "reports while the reward waits are ignored";
    EXPECT_TRUE(missions->readyReward);

    const BigDouble before = Hammers();
    // Copied, because Claim takes the front mission off the list.
    const std::string claimed = Current().name;
    missions->Claim();
    EXPECT_EQ(Hammers(), before + BigDouble(10));
    EXPECT_NE(Current().name, claimed);
    EXPECT_EQ(missions->doneCount(), "2/5");
    // The new front mission has no progress, so this claim neither pays nor moves on.
    missions->Claim();
    EXPECT_EQ(Hammers(), before + BigDouble(10)) << "nothing to claim before the next is complete";
}

// Only the day of the month is compared: the same day a month later keeps the set (and its
// progress), another day picks anew.
TEST_F(Missions, TheDayOfTheMonthDecidesWhetherTheSetIsKept) {
    missions->Init();
    Report(CurrentKind(), 2);
    const std::string saved = world->blob.GetString(DailyMission::MissionsKey, "");
    // A different month but again the 5th, so the set counts as today's.
    clock.Set(engine::LocalDateTime::FromFields(2024, 4, 5, 23, 0, 0));
    Launch();
    missions->Init();
    EXPECT_EQ(world->blob.GetString(DailyMission::MissionsKey, ""), saved);
    EXPECT_EQ(Current().now, 2);

    // Little more than an hour after the previous start, yet the day number differs; elapsed time
    // plays no part.
    clock.Set(engine::LocalDateTime::FromFields(2024, 4, 6, 0, 1, 0));
    Launch();
    missions->Init();
    EXPECT_EQ(Current().now, 0);
    EXPECT_EQ(world->blob.GetInt(DailyMission::DayKey, 0), 6);
}

TEST_F(Missions, ACompleteMissionStaysClaimableAfterARestart) {
    missions->Init();
    Report(CurrentKind(), 3);
    Launch();
    missions->Init();
    // The launch made a new component, so Init has to bring this state back from the saved set.
    EXPECT_TRUE(missions->readyReward);
}

TEST_F(Missions, BeforeTheTutorialStepReportsAreIgnored) {
    missions->startMission = 1;
    int step = 0;
    // The hook is asked at each report, so raising the step below works without another Init.
    missions->tutorialStep = [&] { return step; };
    missions->Init();
    Report(CurrentKind(), 1);
    EXPECT_EQ(Current().now, 0);
    // Reaching startMission exactly is enough for reports to count.
    step = 1;
    Report(CurrentKind(), 1);
    EXPECT_EQ(Current().now, 1);
}

TEST_F(Missions, APoolSmallerThanTheDayGivesTheWholePool) {
    // Nine are asked for and the pool has six. Missions are not repeated to fill the gap, and the
    // total in doneCount is the real size of the set.
    Launch(9);
    missions->Init();
    EXPECT_EQ(missions->missionSelected.size(), 6u);
    EXPECT_EQ(missions->doneCount(), "1/6");
}

TEST_F(Missions, AMissionWithoutPoolEntryPaysNothing) {
    // Set up by hand without Init: the name is not in the pool, and the mission is already
    // complete at 1 of 1.
    missions->missionSelected = {{"Unknown", "", 1, 1}};
    missions->readyReward = true;
    const BigDouble before = Hammers();
    missions->Claim();
    EXPECT_EQ(Hammers(), before);
    // The mission is removed although no reward was found, so it cannot block the ones behind it,
    // and Claim has to cope with the list running empty.
    EXPECT_TRUE(missions->missionSelected.empty());
}

TEST_F(Missions, KeyWordsAreReplacedEverywhereByTheirText) {
    // Replacement takes two steps: the placeholder gives a name, here {X} gives S1, and
    // soldierText turns that name into the text shown.
    missions->keyWords = {{"{X}", "S1"}, {"{Y}", "S2"}};
    missions->soldierText = [](const std::string& name) {
        return name == "S1" ? std::string("جنگجو") : name;
    };
    EXPECT_EQ(missions->FindKeyWord("{X} و {X}"), "جنگجو و جنگجو");
    // Text without a placeholder comes back unchanged.
    EXPECT_EQ(missions->FindKeyWord("بدون کلید"), "بدون کلید");
}

TEST(MissionContentFile, RefusesUnknownKindsAndAnOversizedDay) {
    TempFolder data;
    {
        std::ofstream out(data.Path() / "DailyMission.json");
        out << R"({"length": 3, "missions": [
            {"name": "Defeat_Enemy", "title": "الف", "defaultValue": 5, "reward": {"type": "Potk", "count": 1}},
            {"name": "Dance", "title": "ب", "defaultValue": 5, "reward": {"type": "Potk", "count": 1}}]})";
    }
    engine::ContentReader reader(data.Path());
    EXPECT_FALSE(DailyMissionContent::Load(reader));
    EXPECT_NE(reader.Report().find("missions[1].name"), std::string::npos) << reader.Report();

    // The unnamed stream closes at the end of the statement, so the new content is on disk before
    // the next reader opens it.
    std::ofstream(data.Path() / "DailyMission.json") << R"({"length": 3, "missions": [
        {"name": "Defeat_Enemy", "title": "الف", "defaultValue": 5, "reward": {"type": "Potk", "count": 1}}]})";
    // A new reader, so the report holds only what is wrong with the second file.
    engine::ContentReader second(data.Path());
    // The one mission is valid, but a length of 3 exceeds the pool of 1. The file is refused here,
    // although the component itself would settle for a smaller set.
    EXPECT_FALSE(DailyMissionContent::Load(second));
    EXPECT_NE(second.Report().find("length"), std::string::npos) << second.Report();
}

TEST(MissionContentFile, TheGamesPoolLoads) {
    engine::ContentReader reader(std::filesystem::path(std::getenv("FORGE_SOURCE_DIR")) / "assets" / "data");
    const auto content = DailyMissionContent::Load(reader);
    // An assertion rather than an expectation, because content is dereferenced on the next line.
    ASSERT_TRUE(content) << reader.Report();
    EXPECT_GE(static_cast<int>(content->missions.size()), content->length);
}

}  // namespace
