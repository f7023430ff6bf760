/*
 * Checks the loading of the campaign from JSON in two ways. One group of tests loads the real data
 * folder and holds it to rules of content, such as stage order, a gun for each soldier and a
 * strength that rises without a jump. The other writes a small campaign to a temp folder, mostly
 * with something broken in it, and expects errors that name the file and the place. Guns are
 * looked up in one shared equipment catalogue, except where a test leaves it out. Errors gather in
 * the ContentReader, so a fresh check needs a fresh reader.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "battle/campaign/CampaignData.h"
#include "battle/campaign/LevelManager.h"
#include "forge/catalogue/EquipmentCatalogue.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// File and path have to match exactly, the reason only in part. An empty reasonPart is found in
// every string, so it accepts whatever reason is given for that place.
bool HasError(const engine::ContentReader& reader, const std::string& file, const std::string& path,
              const std::string& reasonPart) {
    for (const engine::ContentError& e : reader.errors())
        if (e.file == file && e.path == path && e.reason.find(reasonPart) != std::string::npos) return true;
    return false;
}

// FORGE_SOURCE_DIR has to be set in the environment before the tests run and name the folder that
// holds assets/data.
fs::path ShippedData() { return fs::path(std::getenv("FORGE_SOURCE_DIR")) / "assets/data"; }

// The shipped equipment, whose parts the stages' guns name.
const EquipmentCatalogue& Catalogue() {
    // Loaded on the first call and kept for the whole run. Parts are compared by address further
    // down, which works because the same catalogue is handed out each time.
    static const std::unique_ptr<EquipmentCatalogue> catalogue = [] {
        engine::ContentReader reader(ShippedData());
        auto loaded = EquipmentCatalogue::Load(reader);
        EXPECT_TRUE(loaded) << reader.Report();
        return loaded;
    }();
    return *catalogue;
}

TEST(CampaignContentTest, RealCampaignLoadsWithEveryStageOfTheTextTable) {
    engine::ContentReader reader(ShippedData());
    const std::optional<CampaignData> data = CampaignData::Load(reader, Catalogue());
    ASSERT_TRUE(data) << reader.Report();
    ASSERT_EQ(data->stages.size(), 18u);
    for (size_t i = 0; i < data->stages.size(); ++i) EXPECT_EQ(data->stages[i].nameId, 1000 + static_cast<int>(i));
    EXPECT_EQ(data->rewardKillEnemy.type, 0);  // coins
    EXPECT_EQ(data->stages[0].levels[1].name, "Level 2");
    EXPECT_EQ(data->stages[0].levels[1].waves[1].name, "Wave 2");
    // The rating is asked on stage 2, level 3.
    EXPECT_GE(data->stages[1].levels.size(), 3u);
}

TEST(CampaignContentTest, EverySoldierOfTheRealCampaignCarriesAGun) {
    engine::ContentReader reader(ShippedData());
    const std::optional<CampaignData> data = CampaignData::Load(reader, Catalogue());
    ASSERT_TRUE(data) << reader.Report();
    bool ranged = false;
    for (const StageEnemyData& stage : data->stages)
        for (const auto& level : stage.levels)
            for (const auto& wave : level.waves)
                for (const auto& soldier : wave.soldiers) {
                    // Stops at the first soldier without a gun, as the next lines go through the
                    // pointers: the part first, then the gun inside the part.
                    ASSERT_NE(soldier.soldier.gun, nullptr) << stage.name;
                    ASSERT_NE(soldier.soldier.gun->gun, nullptr) << stage.name;
                    ranged = ranged || !soldier.soldier.gun->gun->melle;
                }
    EXPECT_TRUE(ranged) << "no soldier shoots";
}

TEST(CampaignContentTest, RealCampaignIsAClimb) {
    engine::ContentReader reader(ShippedData());
    const std::optional<CampaignData> data = CampaignData::Load(reader, Catalogue());
    ASSERT_TRUE(data) << reader.Report();
    // The first stage is short: cleared within minutes by a fresh hero.
    size_t firstStageSoldiers = 0;
    for (const auto& level : data->stages[0].levels)
        for (const auto& wave : level.waves) firstStageSoldiers += wave.soldiers.size();
    EXPECT_LE(firstStageSoldiers, 60u);
    // The weakest soldier of each level is never weaker than the previous level's, and the
    // toughest of each stage is tougher than the previous stage's.
    BigDouble floor(0.0);
    // Each stage's highest health must be strictly above this. The start at 0 lets the first stage
    // pass with any positive health.
    BigDouble previousStageToughest(0.0);
    for (const StageEnemyData& stage : data->stages) {
        BigDouble stageToughest(0.0);
        for (const auto& level : stage.levels) {
            // Empty until the level's first soldier is seen, so the minimum needs no made-up
            // starting value. A level without soldiers leaves it empty and stops the test below
            // before it is read.
            std::optional<BigDouble> weakest;
            for (const auto& wave : level.waves)
                for (const auto& soldier : wave.soldiers) {
                    if (!weakest || soldier.soldier.hp < *weakest) weakest = soldier.soldier.hp;
                    stageToughest = std::max(stageToughest, soldier.soldier.hp);
                }
            ASSERT_TRUE(weakest);
            // Equal is allowed here, unlike for the stage's toughest: levels whose weakest have
            // 20, 20 and 25 health pass, while 20, 25 and 24 fail at the third.
            EXPECT_GE(*weakest, floor) << stage.name << " " << level.name;
            // Not reset between stages, so the first level of a stage is also held against the
            // last level of the stage before.
            floor = *weakest;
        }
        EXPECT_GT(stageToughest, previousStageToughest) << stage.name;
        previousStageToughest = stageToughest;
    }
}

// Difficulty rises smoothly in play order: from each level to the next, across the stage
// seams and into the next round after the last stage, the soldiers a player meets grow in
// mean health and mean damage by at most this factor. More waves and soldiers are the
// other, deliberate rise within a stage.
TEST(CampaignContentTest, RealCampaignRisesWithoutAJumpBetweenConsecutiveLevels) {
    // The limit for one level's mean divided by that of the level before: from 100 to 125 is 1.25
    // and passes, from 100 to 140 is 1.4 and fails. A fall is not limited.
    constexpr double MaxStep = 1.3;
    engine::ContentReader reader(ShippedData());
    const std::optional<CampaignData> data = CampaignData::Load(reader, Catalogue());
    ASSERT_TRUE(data) << reader.Report();
    // One level's averages. The place is the text for the failure message and also the key by
    // which the last stage's first level is found again.
    struct Strength {
        std::string place;
        double hp = 0, damage = 0;
    };
    std::vector<Strength> order;
    for (const StageEnemyData& stage : data->stages)
        for (const auto& level : stage.levels) {
            // hp and damage first hold sums over all waves of the level and become means after the
            // loop, so more soldiers of the same strength do not count as a jump.
            Strength s{stage.name + " " + level.name};
            int soldiers = 0;
            for (const auto& wave : level.waves)
                for (const auto& soldier : wave.soldiers) {
                    s.hp += soldier.soldier.hp.ToDouble();
                    s.damage += soldier.soldier.damage.ToDouble();
                    ++soldiers;
                }
            ASSERT_GT(soldiers, 0) << s.place;
            s.hp /= soldiers;
            s.damage /= soldiers;
            order.push_back(s);
        }
    // The campaign goes round its last stage with every soldier stronger.
    const auto& last = data->stages.back();
    for (size_t i = order.size() - last.levels.size(); i < order.size(); ++i)
        if (order[i].place == last.name + " " + last.levels.front().name) {
            // A copy, since push_back may move the vector's elements. It is added behind the last
            // level, so the loop below also compares the end of the campaign with the start of its
            // next round.
            Strength again = order[i];
            again.place += " (next round)";
            again.hp *= LevelManager::RoundGrowth;
            again.damage *= LevelManager::RoundGrowth;
            order.push_back(again);
            break;
        }
    for (size_t i = 1; i < order.size(); ++i) {
        const Strength& a = order[i - 1];
        const Strength& b = order[i];
        EXPECT_LE(b.hp / a.hp, MaxStep) << "health from " << a.place << " (" << a.hp << ") to " << b.place << " ("
                                        << b.hp << ")";
        EXPECT_LE(b.damage / a.damage, MaxStep) << "damage from " << a.place << " (" << a.damage << ") to "
                                                << b.place << " (" << b.damage << ")";
    }
}

// A small valid campaign in a temp folder, which each case breaks in one place.
class CampaignFilesTest : public ::testing::Test {
protected:
    // Kind 2000 uses plain numbers, a body colour and abilities given once by name and once by
    // number. Kind 2001 gives its health as 1.5 x 10^2 = 150 and leaves out the optional body and
    // abilities. The first level sets a power, the second leaves it out.
    static engine::Json ValidStage() {
        return engine::Json::parse(R"({
          "enviroment": "Env",
          "kinds": [{"kind": 2000, "hp": 20, "damage": 3, "body": "#FFEEDD", "gun": "S01_Gun_1",
                     "abilities": [{"ability": "Block_Chance", "value": 5}, {"ability": 6, "value": 2.5}]},
                    {"kind": 2001, "hp": {"Mantissa": 1.5, "Exponent": 2}, "damage": 0, "gun": "S02_Gun_2"}],
          "levels": [{"power": 2, "waves": [{"soldiers": [{"kind": 2000, "pivot": [1, 0.5]}, {"kind": 2001}]}]},
                     {"waves": [{"soldiers": [{"kind": 2001}]}, {"soldiers": [{"kind": 2000}]}]}]
        })");
    }
    // The stream is a temporary that closes at the end of its statement, so the text is written
    // out before Load reads it. Parent folders are made first, as opening a file in a missing
    // folder would fail.
    void Write(const std::string& name, const engine::Json& json) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << json.dump();
    }
    void WriteCampaign(const engine::Json& stages, const engine::Json& reward = {{"type", 1}, {"count", 2}}) {
        Write("Campaign.json", {{"rewardKillEnemy", reward}, {"stages", stages}});
    }
    std::optional<CampaignData> Load() { return CampaignData::Load(reader, Catalogue()); }

    TempFolder dir;
    // Built from dir, so it has to stay declared after it: members are initialised in the order of
    // declaration.
    engine::ContentReader reader{dir.Path()};
};

TEST_F(CampaignFilesTest, StageRecordsAreBuiltFromKindsAndPower) {
    Write("stages/T01_S01.json", ValidStage());
    WriteCampaign({"T01_S01"});
    const std::optional<CampaignData> data = Load();
    ASSERT_TRUE(data) << reader.Report();
    const StageEnemyData& stage = data->stages[0];
    EXPECT_EQ(stage.name, "T01_S01");
    EXPECT_EQ(stage.enviroment, "Env");
    ASSERT_EQ(stage.levels.size(), 2u);
    const auto& first = stage.levels[0].waves[0].soldiers;
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].soldier.kind, 2000);
    EXPECT_EQ(first[0].soldier.hp, BigDouble(40.0));  // 20 x power 2
    EXPECT_EQ(first[0].soldier.damage, BigDouble(6.0));
    EXPECT_EQ(first[0].pivot, (engine::Vec2{1, 0.5f}));
    EXPECT_NEAR(first[0].soldier.body.g, 0xEE / 255.f, 1e-6);
    EXPECT_EQ(first[0].soldier.gun, Catalogue().FindPart("S01_Gun_1"));
    ASSERT_EQ(first[0].soldier.abilities.size(), 2u);
    EXPECT_EQ(first[0].soldier.abilities[0].ability, ItemCategoryData::Ability::Block_Chance);
    EXPECT_FLOAT_EQ(first[0].soldier.abilities[0].value, 5);
    // Given as the number 6 in the file, where the other ability is given by name; both forms have
    // to end in the enum.
    EXPECT_EQ(first[0].soldier.abilities[1].ability, ItemCategoryData::Ability::Damage);
    EXPECT_EQ(first[1].soldier.hp, BigDouble(300.0));
    EXPECT_EQ(first[1].soldier.gun->gun->name, "Gun_Bow");
    EXPECT_TRUE(first[1].soldier.abilities.empty());
    EXPECT_EQ(first[1].soldier.body, engine::Color::White());
    EXPECT_EQ(stage.levels[1].waves[0].soldiers[0].soldier.hp, BigDouble(150.0));  // power defaults to 1
    EXPECT_EQ(data->rewardKillEnemy.count, BigDouble(2.0));
}

TEST_F(CampaignFilesTest, EveryBrokenStageRuleIsReportedWithItsPlace) {
    // Each case changes one member of the valid stage, so the expected error can be traced to that
    // change. Places are written twice, as a JSON pointer for the edit and in the form of the
    // error report, such as levels[1].waves, for the check.
    struct Case {
        const char* what;
        std::string pointer;  // JSON pointer into the valid stage
        engine::Json value;   // null: remove the member
        std::string path;     // expected error place
        std::string reason;
    };
    const Case cases[] = {
        {"no backdrop", "/enviroment", nullptr, "enviroment", "is missing"},
        {"empty backdrop", "/enviroment", "", "enviroment", "is empty"},
        {"no levels", "/levels", engine::Json::array(), "levels", "is empty"},
        {"no waves", "/levels/1/waves", engine::Json::array(), "levels[1].waves", "is empty"},
        {"empty wave", "/levels/0/waves/0/soldiers", engine::Json::array(), "levels[0].waves[0].soldiers", "is empty"},
        {"unknown kind", "/levels/1/waves/1/soldiers/0/kind", 2005, "levels[1].waves[1].soldiers[0].kind",
         "is not one of the stage's kinds"},
        {"kind not a soldier text", "/kinds/0/kind", 1000, "kinds[0].kind", "is not a Soldiers text id"},
        {"kind twice", "/kinds/1/kind", 2000, "kinds[1].kind", "is defined twice"},
        {"no health", "/kinds/0/hp", 0, "kinds[0].hp", "must be above zero"},
        {"negative damage", "/kinds/1/damage", -1, "kinds[1].damage", "is below zero"},
        {"damage text", "/kinds/1/damage", "lots", "kinds[1].damage", "is not a finite amount"},
        {"bad colour", "/kinds/0/body", "white", "kinds[0].body", "colour"},
        {"bad pivot", "/levels/0/waves/0/soldiers/0/pivot", engine::Json::array({1}),
         "levels[0].waves[0].soldiers[0].pivot", "pair of numbers"},
        {"zero power", "/levels/0/power", 0, "levels[0].power", "must be above zero"},
        {"wave not an object", "/levels/0/waves/0", 3, "levels[0].waves[0]", "is not an object"},
        {"no gun", "/kinds/1/gun", nullptr, "kinds[1].gun", "is missing"},
        {"gun not a part", "/kinds/1/gun", "Gun_Bow", "kinds[1].gun", "\"Gun_Bow\", which is not in ItemParts.json"},
        {"gun part without a gun", "/kinds/0/gun", "S01_Helmet_1", "kinds[0].gun", "which has no gun"},
        {"ability unknown", "/kinds/0/abilities/1/ability", "Luck", "kinds[0].abilities[1].ability", "not a known"},
        {"ability None", "/kinds/0/abilities/0/ability", "None", "kinds[0].abilities[0].ability", "gives nothing"},
        {"ability negative", "/kinds/0/abilities/0/value", -1, "kinds[0].abilities[0].value", "is below zero"},
        {"abilities not a list", "/kinds/0/abilities", 5, "kinds[0].abilities", "is not an array"},
    };
    for (const Case& c : cases) {
        // A new reader for each case, as errors left from the case before could satisfy the check.
        reader = engine::ContentReader(dir.Path());
        engine::Json stage = ValidStage();
        const engine::Json::json_pointer pointer(c.pointer);
        // A null value stands for removal: for /kinds/1/gun the parent /kinds/1 is looked up and
        // its member gun erased. Other values replace what is there.
        if (c.value.is_null()) stage[pointer.parent_pointer()].erase(pointer.back());
        else stage[pointer] = c.value;
        Write("stages/T01_S02.json", stage);
        WriteCampaign({"T01_S02"});
        EXPECT_FALSE(Load()) << c.what;
        EXPECT_TRUE(HasError(reader, "stages/T01_S02.json", c.path, c.reason)) << c.what << ":\n" << reader.Report();
    }
}

TEST_F(CampaignFilesTest, CampaignListRulesAndEveryStageReportedAtOnce) {
    engine::Json broken = ValidStage();
    broken["kinds"][0]["hp"] = -4;
    Write("stages/T01_S01.json", broken);
    broken = ValidStage();
    broken.erase("enviroment");
    Write("stages/T02_S01.json", broken);
    Write("stages/T02_S02.json", ValidStage());
    // A name that is not a stage of the text table is never used as a file path.
    WriteCampaign({"T01_S01", "T02_S01", "../Campaign", "T02_S02", "T02_S02", "T03_S01"}, {{"type", 0}, {"count", 0}});
    EXPECT_FALSE(Load());
    EXPECT_TRUE(HasError(reader, "Campaign.json", "rewardKillEnemy.count", "above zero"));
    EXPECT_TRUE(HasError(reader, "stages/T01_S01.json", "kinds[0].hp", "above zero"));
    EXPECT_TRUE(HasError(reader, "stages/T02_S01.json", "enviroment", "is missing"));
    EXPECT_TRUE(HasError(reader, "Campaign.json", "stages[2]", "is not a StageName text entry"));
    EXPECT_TRUE(HasError(reader, "Campaign.json", "stages[4]", "is listed twice"));
    EXPECT_TRUE(HasError(reader, "stages/T03_S01.json", "", ""));  // the file is missing
    // Exactly the six above: the first T02_S02 is valid and adds none, and its repeat is reported
    // once, in Campaign.json.
    EXPECT_EQ(reader.errors().size(), 6u) << reader.Report();
}

TEST_F(CampaignFilesTest, WithoutACatalogueEverythingButTheGunsIsStillChecked) {
    engine::Json broken = ValidStage();
    broken["kinds"][0]["hp"] = -4;
    broken["kinds"][1].erase("gun");
    broken["kinds"][0]["gun"] = "No_Such_Part";  // cannot be checked without the catalogue
    Write("stages/T01_S01.json", broken);
    Write("stages/T01_S02.json", ValidStage());
    WriteCampaign({"T01_S01", "T01_S02"});
    // A null catalogue turns off the look-up of gun names but not the rule that a gun is given, so
    // No_Such_Part passes and the erased gun is reported.
    EXPECT_FALSE(CampaignData::Load(reader, nullptr));
    EXPECT_TRUE(HasError(reader, "stages/T01_S01.json", "kinds[0].hp", "above zero"));
    EXPECT_TRUE(HasError(reader, "stages/T01_S01.json", "kinds[1].gun", "is missing"));
    EXPECT_EQ(reader.errors().size(), 2u) << reader.Report();
}

TEST_F(CampaignFilesTest, EmptyOrMissingStageListIsRefused) {
    WriteCampaign(engine::Json::array());
    EXPECT_FALSE(Load());
    EXPECT_TRUE(HasError(reader, "Campaign.json", "stages", "is empty"));
    reader = engine::ContentReader(dir.Path());
    // Written directly, because WriteCampaign puts in a stages member each time and this case
    // needs it absent.
    Write("Campaign.json", {{"rewardKillEnemy", {{"type", 0}, {"count", 1}}}});
    EXPECT_FALSE(Load());
    EXPECT_TRUE(HasError(reader, "Campaign.json", "stages", "is missing"));
}

}  // namespace
