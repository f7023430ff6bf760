#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "battle/campaign/LevelManager.h"
#include "e2e/GameFixture.h"
#include "frame/HudController.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace {

// The battle page's HUD as a player watches it: the enemy counter names the enemies alive on
// the field at every frame, and the money figure what this battle's kills have paid.
class BattleHudPlayTest : public GameFixture {
protected:
    int Living(EnemyManager& enemies) {
        int living = 0;
        for (auto* list : {&enemies.pool.Items, &enemies.pool.extraItem})
            for (auto& body : *list)
                if (body && body->gameObject().activeInHierarchy() && !body->isDead) ++living;
        return living;
    }
    // Every battle from now on counts its paid kills from 0.
    void CountKills() {
        LevelManager& lm = *scene().FindObjectOfType<LevelManager>();
        auto start = lm.gamePlay.StartGame;
        lm.gamePlay.StartGame = [this, start](bool isEvent, const StageEnemyData::Level& lvl, const std::string& env,
                                              engine::Callback<> win, engine::Callback<> lose,
                                              engine::Callback<engine::Vec3> reward) {
            kills = 0;
            start(isEvent, lvl, env, win, lose, engine::Callback<engine::Vec3>([this, reward](engine::Vec3 at) {
                      ++kills;
                      reward(at);
                  }));
        };
        lm.StartGame();
    }
    int kills = 0;
};

TEST_F(BattleHudPlayTest, TheCounterShowsTheLivingEnemiesAndTheMoneyThisBattlesPay) {
    // A returning player who opens the battle page: the counter was set while the page was
    // hidden.
    Seconds(20);
    Restart();
    Seconds(5);
    ASSERT_TRUE(Tap("Canvas/MainMenu/Header/Battle"));
    CountKills();
    EnemyManager& enemies = *scene().FindObjectOfType<EnemyManager>(true);
    HudController& hud = *scene().FindObjectOfType<HudController>(true);
    const double reward = scene().FindObjectOfType<LevelManager>()->_rewardKillEnemy.count.ToDouble();
    int wrong = 0, battlesWithKills = 0, lastKills = 0;
    for (int frame = 0; frame < int(8 * 60 / engine::AppHost::HeadlessFrameTime) && wrong < 5; ++frame) {
        Frames(1);
        if (kills < lastKills) ++battlesWithKills;
        lastKills = kills;
        const std::string counter = hud.countEnemy_txt->text(), money = hud.money_txt->text();
        const std::string living = std::to_string(Living(enemies));
        const std::string paid = hud.formatCash(BigDouble(kills * reward));
        if (counter != living || money != paid) {
            ++wrong;
            ADD_FAILURE() << "at " << scene().time().time << " s the counter reads " << counter << " with " << living
                          << " alive, the money " << money << " for " << paid;
        }
    }
    EXPECT_GT(battlesWithKills, 1) << "the play must span battles";
}

}  // namespace
