/*
 * Drives one achievement's counter through its tiers against a real currency balance, then through
 * its save text, and after that through the list component that passes reports on by kind. Reports
 * only raise the count and mark a tier ready; a separate claim pays the reward and moves to the
 * next tier. The fixture's world supplies both the balance and the blob the claims and saves work
 * on. The last tests load content files, one faulty and one shipped.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "economy/achievement/Achievement.h"
#include "economy/achievement/AchievementContent.h"
#include "economy/currency/CurrencyTestSupport.h"
#include "frame/SavePipeline.h"
#include "platform/content/ContentReader.h"
#include "support/TempFolder.h"

namespace {

using Kind = Korvel::SpecialData::NameCurrency;
using Korvel::SpecialData::Achivment;
using Korvel::system::Achievement::AchivmentData;

// An achievement with tiers at 5 (3 hammers) and 10 (7 hammers), in a scene with the
// currency registry and the save blob.
class Achievements : public testing::Test {
protected:
    // The manager is made first because Hammers() reads the balance through
    // CurrencyManager::Instance(). The two values are totals since the start, so the second tier
    // is reached at 10 reports, not at 5 + 10.
    Achievements() {
        world.MakeManager();
        data.name = "Kill_Enemy";
        data.kind = Achivment::Kill_Enemy;
        data.levels.push_back({5, {Kind::Potk, BigDouble(3)}});
        data.levels.push_back({10, {Kind::Potk, BigDouble(7)}});
    }
    void Report(int times) {
        for (int i = 0; i < times; ++i) data.Use();
    }
    // Gives the whole balance, which need not start at zero; tests compare it with a reading taken
    // earlier.
    BigDouble Hammers() {
        return Korvel::system::Currency::CurrencyManager::Instance()->CountCurrency(
            static_cast<int>(Kind::Potk));
    }

    CurrencyScene world;
    AchivmentData data;
};

TEST_F(Achievements, TiersAreCumulativeAndEachClaimMovesOn) {
    const BigDouble start = Hammers();
    Report(4);
    EXPECT_FALSE(data.readyReward);
    data.GiveReward(&world.blob);
    EXPECT_EQ(Hammers(), start) << "not ready: nothing";
    Report(1);
    EXPECT_TRUE(data.readyReward);
    data.GiveReward(&world.blob);
    EXPECT_EQ(Hammers(), start + BigDouble(3));
    EXPECT_EQ(data.level, 1);
    EXPECT_EQ(data.now, 5) << "progress is not reset between tiers";
    EXPECT_FALSE(data.readyReward);
    // The count goes from 5 to 10. Had the claim reset it, these five reports would leave it at 5
    // and the second tier would not be ready.
    Report(5);
    EXPECT_TRUE(data.readyReward);
    data.GiveReward(&world.blob);
    // Both rewards together: 3 + 7.
    EXPECT_EQ(Hammers(), start + BigDouble(10));
    EXPECT_TRUE(data.finish);
    EXPECT_EQ(data.level, 1) << "stays on the last tier";
}

// A finished achievement keeps counting, but its last reward is not paid again and again.
TEST_F(Achievements, AFinishedAchievementPaysNoMore) {
    // Ten reports pass both tiers at once, yet a claim pays one tier only, so it takes two claims
    // to finish.
    Report(10);
    data.GiveReward(&world.blob);
    data.GiveReward(&world.blob);
    ASSERT_TRUE(data.finish);
    const BigDouble paid = Hammers();
    Report(20);
    EXPECT_FALSE(data.readyReward);
    data.GiveReward(&world.blob);
    EXPECT_EQ(Hammers(), paid);
    EXPECT_EQ(data.now, 30);
}

TEST_F(Achievements, ProgressSurvivesASaveAndAFreshInstallStartsAtZero) {
    data.Load(world.blob);
    EXPECT_EQ(data.now, 0);
    EXPECT_EQ(data.level, 0);
    // Six reports pass the tier at 5 but not the one at 10, so after the claim the saved text has
    // level 1 and readyReward false.
    Report(6);
    data.GiveReward(&world.blob);
    data.Save(world.blob);
    EXPECT_EQ(world.blob.GetString("Achivment_Kill_Enemy", ""),
              R"({"now":6,"level":1,"finish":false,"readyReward":false})");
    // The copy keeps the name and the tiers; only its progress is cleared, so the 6 and the 1
    // below can come only from the blob.
    AchivmentData again = data;
    again.now = 0;
    again.level = 0;
    again.Load(world.blob);
    EXPECT_EQ(again.now, 6);
    EXPECT_EQ(again.level, 1);

    // Two tiers make 1 the highest valid index, so a saved level of 9 is brought down to 1. The
    // text also lacks readyReward, which must not stop the load.
    world.blob.SetString("Achivment_Kill_Enemy", R"({"now":3,"level":9,"finish":false})");
    again.Load(world.blob);
    EXPECT_EQ(again.level, 1) << "a tier beyond the content is the last";
    // Text that does not parse puts the count at zero instead of leaving what the previous load
    // set.
    world.blob.SetString("Achivment_Kill_Enemy", "{broken");
    again.Load(world.blob);
    EXPECT_EQ(again.now, 0);
}

TEST_F(Achievements, TheListReportsByKindAndSavesInTheWritePhase) {
    Korvel::system::Achievement::Achievement* made = nullptr;
    {
        auto scope = world.scene.Construct();
        made =
            &world.scene.CreateObject("Achievement").AddComponent<Korvel::system::Achievement::Achievement>();
        made->achivments.push_back(data);
    }
    auto& list = *made;
    list.Use(Achivment::Kill_Enemy, 5);
    list.Use(Achivment::Craft_Item, 5);  // none authored: ignored
    EXPECT_TRUE(list.AnythingReady());
    // Nothing here calls Save on the achievement itself: the component has to write its entries
    // when the pipeline saves the scene.
    SavePipeline::Of(world.scene).Save(world.scene, true);
    EXPECT_NE(world.blob.GetString("Achivment_Kill_Enemy", "").find("\"now\":5"), std::string::npos);
}

TEST(AchievementContentFile, RefusesTiersThatDoNotRise) {
    TempFolder folder;
    // One fault in each achievement: a second tier equal to the first (10 after 10), and an
    // unknown kind. Both must appear in one report, so reading goes on after the first error. The
    // stream is a temporary, closed at the end of this statement, so the file is complete before
    // the reader opens it.
    std::ofstream(folder.Path() / "Achievements.json") << R"({"achivments": [
        {"kind": "Kill_Enemy", "title": "الف", "description": "ب", "icon": "battle",
         "levels": [{"value": 10, "reward": {"type": "Potk", "count": 1}},
                    {"value": 10, "reward": {"type": "Potk", "count": 1}}]},
        {"kind": "Dance", "title": "الف", "description": "ب", "icon": "battle",
         "levels": [{"value": 1, "reward": {"type": "Potk", "count": 1}}]}]})";
    engine::ContentReader reader(folder.Path());
    EXPECT_FALSE(AchievementContent::Load(reader));
    EXPECT_NE(reader.Report().find("achivments[0].levels[1].value"), std::string::npos) << reader.Report();
    EXPECT_NE(reader.Report().find("achivments[1].kind"), std::string::npos) << reader.Report();
}

TEST(AchievementContentFile, TheGamesAchievementsLoad) {
    engine::ContentReader reader(std::filesystem::path(std::getenv("FORGE_SOURCE_DIR")) / "assets" / "data");
    const auto content = AchievementContent::Load(reader);
    ASSERT_TRUE(content) << reader.Report();
    EXPECT_FALSE(content->achivments.empty());
}

}  // namespace
