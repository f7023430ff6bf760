/*
 * Checks that the shipped power, pet and card files load, and that faults in them are reported
 * with a usable message. The fault tests change one thing in a copy of a shipped file, load the
 * copy from a temporary folder and search the report for a phrase. They therefore lean on the
 * shipped data being valid to begin with.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "companions/CardContent.h"
#include "companions/PetContent.h"
#include "companions/PowerUpContent.h"
#include "platform/content/ContentReader.h"
#include "support/TempFolder.h"

namespace {

// FORGE_SOURCE_DIR must be set before the tests run: the result of getenv goes straight into the
// path.
std::filesystem::path Data() {
    return std::filesystem::path(std::getenv("FORGE_SOURCE_DIR")) / "assets" / "data";
}

TEST(CompanionsContent, TheShippedFilesLoad) {
    engine::ContentReader reader(Data());
    const auto powers = PowerUpContent::Load(reader);
    const auto pets = PetContent::Load(reader);
    const auto cards = CardContent::Load(reader);
    ASSERT_TRUE(powers && pets && cards) << reader.Report();
    EXPECT_GE(powers->powers.size(), 12u);
    std::set<PowerUpTemplate::Kind> kinds;
    std::set<PowerUpData::Type> types;
    for (const PowerUpData& p : powers->powers) {
        kinds.insert(p._pw.kind);
        types.insert(p.type);
    }
    // A set drops repeats, so these sizes mean that four different kinds and six different types
    // occur among the shipped powers.
    EXPECT_EQ(kinds.size(), 4u);
    EXPECT_EQ(types.size(), 6u);
    EXPECT_EQ(cards->cards.size(), 18u) << "every title of the card texts (the other four name rarities)";
}

// The file with one change, written to a folder of its own.
std::string LoadChanged(const char* name, const std::function<void(engine::Json&)>& change) {
    TempFolder folder;
    engine::ContentReader original(Data());
    // The name must be that of a shipped file that loads, since the result is dereferenced
    // unchecked.
    engine::Json json = *original.Load(name);
    change(json);
    std::ofstream(folder / (std::string(name) + ".json")) << json.dump();
    engine::ContentReader reader(folder.Path());
    // Names other than "Powers" are loaded as pets, so a case for a third file needs its own
    // branch here.
    if (std::string(name) == "Powers")
        PowerUpContent::Load(reader);
    else
        PetContent::Load(reader);
    return reader.Report();
}

TEST(CompanionsContent, ASummonLevelWithEveryWeightZeroIsRefused) {
    const std::string report = LoadChanged("Powers", [](engine::Json& j) {
        // Weights are indexed by summon level. With {1, 0} in each row level 0 can still draw,
        // while the weights of level 1 add up to 0, so the report must name level 1.
        for (auto& row : j["probilities"]) row["probilites"] = {1, 0};
    });
    EXPECT_NE(report.find("summon level 1 has every weight 0"), std::string::npos) << report;
    const std::string pets = LoadChanged("Pets", [](engine::Json& j) {
        for (auto& row : j["probilities"]) row["probilites"] = {0};
    });
    EXPECT_NE(pets.find("summon level 0 has every weight 0"), std::string::npos) << pets;
}

TEST(CompanionsContent, OtherFaultsAreNamedWithTheirPlace) {
    struct Case {
        const char* file;
        std::function<void(engine::Json&)> change;
        const char* problem;
    } cases[] = {
        {"Powers", [](engine::Json& j) { j["powers"][0]["name"] = "12"; }, "is a plain number"},
        {"Powers", [](engine::Json& j) { j["probilities"][0]["powers"] = {"Nope"}; },
         "probilities[0].powers[0]"},
        {"Powers",
         [](engine::Json& j) {
             j["unlockedPowers"] = {{1, 1}};
         },
         "three [stage, level]"},
        {"Pets", [](engine::Json& j) { j["probilities"][0]["abilityCount"] = 9; }, "above the pool's size"},
        {"Pets", [](engine::Json& j) { j["probilities"][0]["hpMax"] = 1; }, "hpMax: is below hpMin"},
    };
    // LoadChanged reads the shipped file afresh for each case, so changes do not pile up. The last
    // two cases depend on its values: the ability pool must be smaller than 9 and hpMin above 1.
    for (const Case& c : cases) {
        const std::string report = LoadChanged(c.file, c.change);
        EXPECT_NE(report.find(c.problem), std::string::npos) << c.file << ": " << report;
    }
}

}  // namespace
