#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "game/GameApp.h"
#include "platform/core/Clock.h"
#include "platform/json/JsonParse.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The shipped assets seen through links, except one file of `damaged` (relative to the
// assets folder), which is written with `edit` applied; FORGE_ASSETS points at the copy
// while it lives.
class DamagedAssets {
public:
    DamagedAssets(const fs::path& damaged, const std::function<void(engine::Json&)>& edit) {
        const fs::path source = fs::path(std::getenv("FORGE_SOURCE_DIR")) / "assets";
        Mirror(source, root / "assets", damaged);
        std::ifstream in(source / damaged);
        std::stringstream text;
        text << in.rdbuf();
        engine::Json json = *engine::ParseJson(text.str()).value;
        edit(json);
        std::ofstream(root / "assets" / damaged) << json.dump(1);
        ::setenv("FORGE_ASSETS", (root / "assets").c_str(), 1);
    }
    ~DamagedAssets() { ::unsetenv("FORGE_ASSETS"); }

private:
    // Links every entry of `from` into `to`, descending only along `damaged`.
    static void Mirror(const fs::path& from, const fs::path& to, const fs::path& damaged) {
        fs::create_directories(to);
        const fs::path next = *damaged.begin();
        for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
            const fs::path name = entry.path().filename();
            if (name != next) fs::create_symlink(entry.path(), to / name);
            else if (entry.is_directory()) Mirror(entry.path(), to / name, damaged.lexically_relative(next));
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

TEST(ContentRefusalTest, ADamagedCatalogueFileRefusesTheStart) {
    const DamagedAssets assets("data/ItemCategories.json",
                               [](engine::Json& file) { file["categories"][4]["maxLvl"] = 0; });
    const std::string error = StartError();
    EXPECT_NE(error.find("ItemCategories.json: categories[4].maxLvl: must be at least 1"), std::string::npos)
        << error;
}

}  // namespace
