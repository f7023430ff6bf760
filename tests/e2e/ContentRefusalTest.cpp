#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "game/GameApp.h"
#include "platform/core/Clock.h"
#include "platform/json/JsonParse.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

fs::path SourceAssets() { return fs::path(std::getenv("FORGE_SOURCE_DIR")) / "assets"; }

engine::Json ReadJson(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return *engine::ParseJson(text.str()).value;
}

// The shipped assets seen through links, except the files given (relative to the assets
// folder) with the text they are written with instead; FORGE_ASSETS points at the copy
// while it lives.
class DamagedAssets {
public:
    explicit DamagedAssets(const std::map<fs::path, std::string>& damaged) {
        Mirror(SourceAssets(), root / "assets", damaged);
        for (const auto& [file, text] : damaged) std::ofstream(root / "assets" / file) << text;
        ::setenv("FORGE_ASSETS", (root / "assets").c_str(), 1);
    }
    /// One file with `edit` applied to its shipped JSON.
    DamagedAssets(const fs::path& file, const std::function<void(engine::Json&)>& edit)
        : DamagedAssets(Edited(file, edit)) {}
    ~DamagedAssets() { ::unsetenv("FORGE_ASSETS"); }

private:
    static std::map<fs::path, std::string> Edited(const fs::path& file, const std::function<void(engine::Json&)>& edit) {
        engine::Json json = ReadJson(SourceAssets() / file);
        edit(json);
        return {{file, json.dump(1)}};
    }
    // Links every entry of `from` into `to`, except the damaged files and the folders that
    // hold one, which are mirrored in turn.
    static void Mirror(const fs::path& from, const fs::path& to, const std::map<fs::path, std::string>& damaged,
                       const fs::path& at = {}) {
        fs::create_directories(to);
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            const fs::path name = at / entry.path().filename();
            const bool holdsDamage = std::any_of(damaged.begin(), damaged.end(), [&](const auto& d) {
                const auto [end, _] = std::mismatch(name.begin(), name.end(), d.first.begin(), d.first.end());
                return end == name.end();
            });
            if (!holdsDamage) fs::create_symlink(entry.path(), to / entry.path().filename());
            else if (entry.is_directory()) Mirror(entry.path(), to / entry.path().filename(), damaged, name);
        }
    }

    TempFolder root;
};

std::string StartError() {
    TempFolder data;
    engine::AppOptions options;
    options.headless = true;
    options.dataDir = data.Path().string();
    std::string error;
    engine::FakeClock clock;
    auto game = GameApp::Start(options, error, &clock);
    EXPECT_FALSE(game) << "the game started on damaged content";
    return error;
}

TEST(ContentRefusalTest, ADamagedStageFileRefusesTheStartWithFilePlaceAndReason) {
    const DamagedAssets assets("data/stages/T01_S03.json", [](engine::Json& stage) {
        stage["levels"][2]["waves"][0]["soldiers"][1]["kind"] = 2999;
        stage["kinds"][0]["gun"] = "S01_Helmet_1";
    });
    const std::string error = StartError();
    EXPECT_NE(error.find("stages/T01_S03.json: levels[2].waves[0].soldiers[1].kind: 2999 is not one of the "
                         "stage's kinds"),
              std::string::npos)
        << error;
    // Every problem at once, not only the first.
    EXPECT_NE(error.find("stages/T01_S03.json: kinds[0].gun: names \"S01_Helmet_1\", which has no gun"),
              std::string::npos)
        << error;
}

// Every file of the content is read at start: each one broken is named in one refusal.
// The catalogue and the campaign's list are broken apart from the rest, as the files that
// name their entries (the stages, the forge's starting equipment) are read through them.
TEST(ContentRefusalTest, EveryContentFileIsCheckedAtStart) {
    const std::set<std::string> throughOthers = {"Campaign.json", "GunTemplates.json", "ItemParts.json",
                                                 "ItemCategories.json", "Eras.json", "ForgeLevels.json",
                                                 "Dungeons.json"};
    std::map<fs::path, std::string> rest, others;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(SourceAssets() / "data"))
        if (entry.path().extension() == ".json") {
            const fs::path file = fs::path("data") / entry.path().lexically_relative(SourceAssets() / "data");
            (throughOthers.count(entry.path().filename().string()) ? others : rest)[file] = "{";
        }
    ASSERT_EQ(others.size(), throughOthers.size());
    ASSERT_GE(rest.size(), 20u);
    for (const auto* broken : {&rest, &others}) {
        const DamagedAssets assets(*broken);
        const std::string error = StartError();
        for (const auto& [file, _] : *broken)
            EXPECT_NE(error.find("\n" + file.lexically_relative("data").string() + ": "), std::string::npos)
                << file << " is not read at start:\n" << error;
    }
}

TEST(ContentRefusalTest, ADamagedCatalogueFileRefusesTheStart) {
    const DamagedAssets assets("data/ItemCategories.json",
                               [](engine::Json& file) { file["categories"][4]["maxLvl"] = 0; });
    const std::string error = StartError();
    EXPECT_NE(error.find("ItemCategories.json: categories[4].maxLvl: must be at least 1"), std::string::npos)
        << error;
}

}  // namespace
