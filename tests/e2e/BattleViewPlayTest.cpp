// The fight as the player sees it: every fighter on the field, living or fallen, stays
// inside the camera's view on the main menu and on the battle page, at every place of the
// campaign and screen shape, and none stands under the advert billboard.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "battle/FriendManager.h"
#include "battle/campaign/LevelManager.h"
#include "e2e/GameFixture.h"
#include "frame/GameManager.h"
#include "frame/HudController.h"
#include "frame/MainMenu.h"
#include "game/GameScriptCommands.h"
#include "platform/app/ScriptRunner.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

struct Screen {
    int width, height;
};

class BattleViewPlayTest : public GameFixture, public testing::WithParamInterface<Screen> {
protected:
    void Configure(engine::AppOptions& options) override {
        options.width = GetParam().width;
        options.height = GetParam().height;
    }

    // A fighter with its weapon and health bar: this far either side of its position, and
    // from a little under its feet to over its bar.
    static constexpr float kHalfBody = 0.45f, kBelowFeet = 0.15f, kAboveFeet = 1.7f;

    struct Watch {
        int frames = 0, framesWithEnemies = 0, outside = 0, underBoard = 0, boardShown = 0;
        float furthestView = 0;
        std::string firstOutside, firstUnder;
    };

    // The billboard's panel in world units, when it shows.
    bool Board(engine::Rect& world) {
        engine::GameObject* panel = scene().FindObject("Canvas/Billboard");
        engine::GameObject* canvasObject = scene().FindObject("Canvas");
        const engine::Camera* camera = engine::Camera::main(scene());
        if (!panel || !panel->activeInHierarchy() || !canvasObject || !camera) return false;
        const auto* canvas = canvasObject->GetComponent<engine::Canvas>();
        const auto* rect = panel->GetComponent<engine::RectTransform>();
        if (!canvas || !rect) return false;
        const engine::Rect r = rect->WorldRect();
        const engine::Vec2 low = canvas->CanvasToScreen({r.x, r.y}), high = canvas->CanvasToScreen({r.x + r.width, r.y + r.height});
        const engine::Vec3 a = camera->ScreenToWorldPoint({low.x, low.y, 0});
        const engine::Vec3 b = camera->ScreenToWorldPoint({high.x, high.y, 0});
        world = {a.x, a.y, b.x - a.x, b.y - a.y};
        return true;
    }

    void Check(const Characater* who, Watch& watch, const std::string& where) {
        if (!who || !who->gameObject().activeInHierarchy()) return;
        const engine::Camera* camera = engine::Camera::main(scene());
        const engine::Vec3 at = who->transform().position();
        const engine::Vec3 eye = camera->transform().position();
        const float half = camera->orthographicSize * camera->aspect();
        if (std::fabs(at.x - eye.x) > half || std::fabs(at.y - eye.y) > camera->orthographicSize) {
            if (watch.firstOutside.empty())
                watch.firstOutside = where + ": " + who->gameObject().name() + " at x " + std::to_string(at.x) +
                                     " outside the view " + std::to_string(eye.x - half) + " .. " + std::to_string(eye.x + half);
            ++watch.outside;
        }
        engine::Rect board;
        if (Board(board)) {
            ++watch.boardShown;
            // Fighters stand under the panel only if their boxes overlap it.
            const bool overlaps = at.x + kHalfBody > board.x && at.x - kHalfBody < board.x + board.width &&
                                  at.y + kAboveFeet > board.y && at.y - kBelowFeet < board.y + board.height;
            if (overlaps) {
                if (watch.firstUnder.empty())
                    watch.firstUnder = where + ": " + who->gameObject().name() + " at x " + std::to_string(at.x) +
                                       " under the billboard from x " + std::to_string(board.x);
                ++watch.underBoard;
            }
        }
    }

    void Play(double seconds, Watch& watch, const std::string& where) {
        EnemyManager* enemies = scene().FindObjectOfType<EnemyManager>(true);
        FriendManager* friends = scene().FindObjectOfType<FriendManager>(true);
        const int frames = int(seconds / engine::AppHost::HeadlessFrameTime + 0.5);
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            ++watch.frames;
            if (!enemies->alives.empty()) ++watch.framesWithEnemies;
            // The living and the fallen until their bodies are gone.
            Check(friends->character.get(), watch, where);
            for (const auto& body : enemies->pool.Items) Check(body.get(), watch, where);
            for (const auto& body : enemies->pool.extraItem) Check(body.get(), watch, where);
            watch.furthestView = std::max(watch.furthestView, std::fabs(engine::Camera::main(scene())->transform().position().x));
        }
    }
};

TEST_P(BattleViewPlayTest, EveryFighterStaysInViewAndClearOfTheBillboard) {
    LevelManager* campaign = scene().FindObjectOfType<LevelManager>();
    ASSERT_NE(campaign, nullptr);
    // Stage 1's first levels have two or three soldiers a wave, its third four; later
    // stages six, reaching 4.5 units deep as authored.
    const std::pair<int, int> places[] = {{0, 0}, {0, 2}, {0, 4}, {1, 5}, {5, 9}, {17, 9}};
    double paid = 0;
    for (const bool battlePage : {false, true}) {
        if (battlePage) {
            ASSERT_TRUE(Tap("Canvas/MainMenu/Header/Battle"));
        }
        EXPECT_EQ(GameManager::state(), battlePage ? GameState::GamePlay : GameState::MainMenu);
        Watch watch;
        for (const auto& [stage, level] : places) {
            campaign->indexStage(stage);
            campaign->indexLvl(level);
            campaign->StartGame();
            const std::string where = std::string(battlePage ? "battle page" : "main menu") + ", stage " +
                                      std::to_string(stage + 1) + " level " + std::to_string(level + 1);
            Play(45, watch, where);
            // The HUD's coin counter shows what this battle's kills have paid so far.
            HudController* hud = scene().FindObjectOfType<HudController>(true);
            ASSERT_TRUE(hud && hud->money_txt && hud->formatCash);
            EXPECT_EQ(hud->money_txt->text(), hud->formatCash(campaign->battleCoins())) << where;
            paid = std::max(paid, campaign->battleCoins().ToDouble());
        }
        const std::string page = battlePage ? "on the battle page" : "on the main menu";
        EXPECT_EQ(watch.outside, 0) << page << ": " << watch.firstOutside;
        EXPECT_EQ(watch.underBoard, 0) << page << ": " << watch.firstUnder;
        // Not a vacuous watch: the fights were on and the billboard up.
        EXPECT_GT(watch.framesWithEnemies, watch.frames / 2) << page;
        EXPECT_GT(watch.boardShown, 0) << page;
        // Zoomed in, the battle page follows the hero out of the castle.
        if (battlePage) {
            EXPECT_GT(watch.furthestView, 0.1f);
        }
    }
    EXPECT_GT(paid, 0) << "some battle's kills paid";
}

// The play-script command that moves the campaign, so a script can look at any place.
class CampaignScriptTest : public GameFixture {};

TEST_F(CampaignScriptTest, MovesTheCampaignAndStartsThatBattleOrRefusesAPlaceOutsideIt) {
    LevelManager* campaign = scene().FindObjectOfType<LevelManager>();
    ASSERT_NE(campaign, nullptr);
    struct Case {
        const char* line;
        bool ok;
        std::pair<int, int> place;  // afterwards, from 0
        const char* error;
    } cases[] = {
        {"campaign 2 3", true, {1, 2}, ""},
        {"campaign 18 10", true, {17, 9}, ""},
        {"campaign 1 1", true, {0, 0}, ""},
        {"campaign 0 1", false, {0, 0}, "campaign takes a stage from 1 to 18"},
        {"campaign 19 1", false, {0, 0}, "campaign takes a stage from 1 to 18"},
        {"campaign 1 6", false, {0, 0}, "stage 1 has levels 1 to 5"},
        {"campaign 1.5 1", false, {0, 0}, "campaign takes a stage"},
        {"campaign two 1", false, {0, 0}, "campaign takes a stage"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto script = engine::ScriptRunner::Parse(c.line, "test", error, GameScriptCommands());
        ASSERT_TRUE(script) << c.line << ": " << error;
        EXPECT_EQ(script->Run(*host, scene(), error), c.ok) << c.line;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
        EXPECT_EQ(std::make_pair(campaign->indexStage(), campaign->indexLvl()), c.place) << c.line;
        const std::string title = std::string(LevelManager::TitlePrefix) + std::to_string(c.place.second + 1) + "-" +
                                  std::to_string(c.place.first + 1);
        EXPECT_EQ(GameManager::mainMenu()->title_txt->text(), title) << c.line << ": the battle of that place runs";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BattleViewPlayTest,
                         testing::Values(Screen{1080, 1920}, Screen{540, 960}, Screen{1080, 2160}),
                         [](const testing::TestParamInfo<Screen>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
