// The online pieces in the whole game, offline as a test machine is: the ranking with its
// name entry, the online board that tells it got nothing, and the rate prompt after the
// victory that reaches battle 2-3. FORGE_SHOTS=DIR keeps screenshots of each.
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <thread>

#include "GameFixture.h"
#include "battle/campaign/LevelManager.h"
#include "online/leaderboard/LeaderBord.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace {

class OnlinePlayTest : public GameFixture {
protected:
    void Configure(engine::AppOptions& options) override {
        options.width = 1080;
        options.height = 1920;
        options.screenshot = (data / "unused.png").string();  // draws with the off-screen renderer
        // A backend address nobody answers at: refused at once, whatever the machine's
        // name service does with the default one.
        if (!std::filesystem::exists(data / "settings.json"))
            std::ofstream(data / "settings.json") << R"({"url_Main": "http://127.0.0.1:1/"})";
    }
    /// Frames, letting real time pass for the network's thread, until `done` (the bound
    /// keeps a broken client from hanging the suite).
    bool FramesUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000 && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    bool Active(const std::string& path) {
        engine::GameObject* object = scene().FindObject(path);
        return object && object->activeInHierarchy();
    }
    std::string TextAt(const std::string& path) {
        engine::GameObject* object = scene().FindObject(path);
        auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    void Shot(const std::string& name) {
        if (const char* dir = std::getenv("FORGE_SHOTS")) {
            host->ScreenshotNextFrame(std::string(dir) + "/" + name);
            Frames(1);
        }
    }
};

TEST_F(OnlinePlayTest, TheRankingAsksForANameOnceAndShowsThePlayerAmongBots) {
    Seconds(2);  // the rank has counted up to its value
    const std::string rank = TextAt("Canvas/MainMenu/Header/Ranking/Text");
    EXPECT_NE(rank, "0");
    ASSERT_TRUE(Tap("Canvas/MainMenu/Header/Ranking"));
    Frames(2);
    ASSERT_TRUE(Active("Canvas/Ranking/SubmitUserName/Window"));
    auto* field = scene().FindObject("Canvas/Ranking/SubmitUserName/Window/Panel/Field")->GetComponent<engine::InputField>();
    field->SetText("آرش");
    ASSERT_TRUE(Tap("Canvas/Ranking/SubmitUserName/Window/Panel/Submit"));
    Seconds(1.5);
    EXPECT_FALSE(Active("Canvas/Ranking/SubmitUserName/Window"));
    EXPECT_TRUE(Active("Canvas/Ranking/LeaderBordPanel/Window"));
    Shot("ranking.png");
    auto* board = scene().FindObjectOfType<LeaderBord>(true);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->users[15].name, "آرش");
    EXPECT_EQ(std::to_string(board->rank), rank);

    // Offline, the online board says it got nothing and hides its loading overlay.
    ASSERT_TRUE(Tap("Canvas/Ranking/LeaderBordPanel/Window/Panel/Online"));
    EXPECT_TRUE(FramesUntil([&] { return !TextAt("Canvas/Ranking/OnlineLeaderBord/Window/Panel/Status").empty(); }));
    EXPECT_EQ(TextAt("Canvas/Ranking/OnlineLeaderBord/Window/Panel/Status"), "اتصال به رده‌بندی آنلاین برقرار نشد");
    EXPECT_FALSE(Active("Canvas/Ranking/OnlineLeaderBord/Window/Panel/Loading"));

    // The name is kept: the next start goes straight to the list.
    Restart();
    Seconds(1);
    ASSERT_TRUE(Tap("Canvas/MainMenu/Header/Ranking"));
    Frames(2);
    EXPECT_FALSE(Active("Canvas/Ranking/SubmitUserName/Window"));
    EXPECT_TRUE(Active("Canvas/Ranking/LeaderBordPanel/Window"));
}

TEST_F(OnlinePlayTest, TheVictoryThatReachesBattle2Dash3OffersTheRatingOnce) {
    Seconds(1);
    auto* campaign = scene().FindObjectOfType<LevelManager>(true);
    ASSERT_TRUE(campaign);
    campaign->indexStage(1);
    campaign->indexLvl(1);
    campaign->Win();
    Frames(2);
    EXPECT_TRUE(Active("Canvas/Rate/Window"));
    Shot("rate.png");
    ASSERT_TRUE(Tap("Canvas/Rate/Window/Panel/Cancel"));
    Frames(1);
    EXPECT_FALSE(Active("Canvas/Rate/Window"));
    campaign->indexStage(1);
    campaign->indexLvl(1);
    campaign->Win();
    Frames(2);
    EXPECT_FALSE(Active("Canvas/Rate/Window"));
}

}  // namespace
