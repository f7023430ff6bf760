// The play-script example of the README runs as written on a new game.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/GameFixture.h"
#include "game/GameScriptCommands.h"
#include "platform/app/ScriptRunner.h"

namespace {

// The first code block after the README's "A play script" paragraph, up to its screenshot
// (the lines after it show the remaining commands with placeholder paths).
std::string ReadmeScript() {
    std::ifstream file(std::filesystem::path(std::getenv("FORGE_SOURCE_DIR")) / "README.md");
    std::stringstream all;
    all << file.rdbuf();
    const std::string text = all.str();
    const size_t intro = text.find("A play script");
    const size_t open = text.find("```\n", intro);
    const size_t close = text.find("```", open + 4);
    if (intro == std::string::npos || open == std::string::npos || close == std::string::npos) return {};
    const std::string block = text.substr(open + 4, close - open - 4);
    const size_t shot = block.find("screenshot ");
    return shot == std::string::npos ? block : block.substr(0, block.find('\n', shot) + 1);
}

class ReadmeScriptTest : public GameFixture {
protected:
    // A screenshot asked for: the host draws with the off-screen renderer, as `--script` does.
    void Configure(engine::AppOptions& options) override { options.screenshot = shot; }
    const std::string shot = (data / "cards.png").string();
};

TEST_F(ReadmeScriptTest, TheExampleScriptPasses) {
    std::string script = ReadmeScript();
    ASSERT_FALSE(script.empty());
    // Its screenshot goes to the test's folder.
    const size_t at = script.find("/tmp/cards.png");
    ASSERT_NE(at, std::string::npos);
    script.replace(at, std::string("/tmp/cards.png").size(), shot);

    std::string error;
    const auto runner = engine::ScriptRunner::Parse(script, "README.md", error);
    ASSERT_TRUE(runner) << error;
    EXPECT_TRUE(app->Play(*runner, error)) << error;
    EXPECT_TRUE(std::filesystem::exists(shot));
}

// The game's own commands fail on a path that names nothing, as `tap` does, even when no
// item waits for tap-better's choice.
TEST_F(ReadmeScriptTest, TapBetterOnAMissingPathFails) {
    std::string error;
    const auto runner = engine::ScriptRunner::Parse(
        "tap-better Canvas/ForgeDialogs/SellEquipItem/Window/Equip Canvas/NoSuch/Sell\n", "t.txt", error,
        GameScriptCommands());
    ASSERT_TRUE(runner) << error;
    EXPECT_FALSE(app->Play(*runner, error));
    EXPECT_NE(error.find("nothing at Canvas/NoSuch/Sell"), std::string::npos) << error;
}

}  // namespace
