#include <gtest/gtest.h>

#include <map>
#include <set>

#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "battle/GamePlayController.h"
#include "battle/campaign/LevelManager.h"
#include "e2e/GameFixture.h"
#include "economy/currency/CurrencyManager.h"
#include "forge/craft/SystemCraft.h"
#include "frame/GameManager.h"
#include "frame/MainMenu.h"
#include "platform/ui/Text.h"

namespace {

// The campaign as a new player meets it: the battle runs behind the menu from the start
// and nobody touches the game.
class CampaignPlayTest : public GameFixture {
protected:
    struct Record {
        int kills = 0;
        int battles = 0, wins = 0, losses = 0;
        int repeatedOutcomes = 0;
        std::pair<int, int> furthest{0, 0};
    };

    LevelManager& level() { return *scene().FindObjectOfType<LevelManager>(); }
    std::pair<int, int> Place() { return {level().indexStage(), level().indexLvl()}; }
    BigDouble Coins() { return Korvel::system::Currency::CurrencyManager::Instance()->CountCurrency(std::string("Coin")); }

    // Every battle from now on reports through counters that notice a second outcome.
    void Watch() {
        LevelManager& lm = level();
        auto start = lm.gamePlay.StartGame;
        lm.gamePlay.StartGame = [this, start](bool isEvent, const StageEnemyData::Level& lvl, const std::string& env,
                                              engine::Callback<> win, engine::Callback<> lose,
                                              engine::Callback<engine::Vec3> reward) {
            ++record.battles;
            auto reported = std::make_shared<bool>(false);
            auto once = [this, reported] {
                if (*reported) ++record.repeatedOutcomes;
                *reported = true;
            };
            start(isEvent, lvl, env, engine::Callback<>([this, once, win] {
                      once();
                      ++record.wins;
                      win();
                  }),
                  engine::Callback<>([this, once, lose] {
                      once();
                      ++record.losses;
                      lose();
                  }),
                  reward);
        };
        lm.StartGame();  // the running battle again, watched
    }

    // Plays `seconds` of game time, counting every enemy death once (a body stays dead for
    // two seconds, far longer than a frame).
    void Play(double seconds) {
        const int frames = int(seconds / engine::AppHost::HeadlessFrameTime + 0.5);
        EnemyManager* enemies = scene().FindObjectOfType<EnemyManager>(true);
        for (int f = 0; f < frames; ++f) {
            Frames(1);
            for (auto& body : enemies->pool.Items) CountDeath(body.get());
            for (auto& body : enemies->pool.extraItem) CountDeath(body.get());
            record.furthest = std::max(record.furthest, Place());
        }
    }
    void CountDeath(Characater* body) {
        if (!body) return;
        const bool dead = body->isDead && body->gameObject().activeSelf();
        if (dead && !deadNow.count(body)) ++record.kills;
        if (dead) deadNow.insert(body);
        else deadNow.erase(body);
    }

    Record record;
    std::set<Characater*> deadNow;
};

TEST_F(CampaignPlayTest, TenMinutesFromANewSaveAdvanceTheCampaignAndPayEveryKillOnce) {
    EXPECT_EQ(Place(), std::make_pair(0, 0));
    EXPECT_TRUE(GameManager::playing());
    Watch();
    const BigDouble before = Coins();
    Play(600);
    // Let the last reward icons land without new kills.
    GameManager::SetPlaying(false);
    Play(5);
    const double reward = level()._rewardKillEnemy.count.ToDouble();
    EXPECT_GT(record.kills, 20);
    EXPECT_DOUBLE_EQ(Coins().ToDouble() - before.ToDouble(), record.kills * reward);
    EXPECT_GE(record.furthest, std::make_pair(0, 1)) << "the starting equipment wins the first level";
    EXPECT_EQ(record.repeatedOutcomes, 0);
    EXPECT_EQ(record.battles, 1 + record.wins + record.losses);
    EXPECT_GT(record.wins, 0);

    // A restart continues at the saved place, with its title.
    const std::pair<int, int> saved = Place();
    Restart();
    EXPECT_EQ(Place(), saved);
    const std::string title = std::string(LevelManager::TitlePrefix) + std::to_string(saved.second + 1) + "-" +
                              std::to_string(saved.first + 1);
    EXPECT_EQ(GameManager::mainMenu()->title_txt->text(), title);
}

TEST_F(CampaignPlayTest, TheFooterLocksFollowTheLiveCampaign) {
    LevelManager& lm = level();
    EXPECT_FALSE(LevelManager::ChekUnlock({1, 3}));
    lm.indexLvl(2);
    EXPECT_TRUE(LevelManager::ChekUnlock({1, 3}));
    // A defeat there goes one level back and closes the lock again.
    lm.Lose();
    EXPECT_FALSE(LevelManager::ChekUnlock({1, 3}));
    lm.Win();
    EXPECT_TRUE(LevelManager::ChekUnlock({1, 3}));
}

}  // namespace

namespace {

// A player who forges between battles: hammers granted, every few seconds the anvil used
// and each forged item equipped when it makes the hero stronger, sold otherwise. The
// forge's own operations stand in for its screens' buttons.
TEST_F(CampaignPlayTest, ForgingBetweenBattlesPassesTheFirstStageWithinHalfAnHour) {
    SystemCraft* forge = scene().FindObjectOfType<SystemCraft>(true);
    ASSERT_NE(forge, nullptr);
    Watch();
    Korvel::system::Currency::CurrencyManager::Instance()->AddCurrency(std::string("Potk"), 300, "", "");
    int crafted = 0;
    double passedAt = -1;
    for (int second = 0; second < 30 * 60 && passedAt < 0; second += 5) {
        while (!forge->cashInventory.empty()) {
            forge->ShowRepititiveITem();
            if (forge->Beats(forge->cashInventory[0])) forge->Equip();
            else forge->Sell();
        }
        if (!forge->crafting()) {
            forge->Craft();
            ++crafted;
        }
        Play(5);
        if (level().indexStage() >= 1) passedAt = second + 5;
    }
    EXPECT_GT(passedAt, 0) << "still at " << Place().first + 1 << "-" << Place().second + 1 << " after " << crafted
                           << " crafts";
    EXPECT_EQ(record.repeatedOutcomes, 0);
}

}  // namespace
