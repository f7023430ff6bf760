/*
 * Checks the dungeons from the daily keys to the rewards, with battles replaced by a log of their
 * callbacks. The controller grants keys, starts battles and pays; the detail view browses levels
 * and enters them; the dungeon data keeps the frontier, the furthest level open to the player. A
 * key is needed to enter but is taken only by a victory or a claim. Balances and the day of the
 * last top-up must be set before the controller is created, because it acts on them as it starts.
 */
#include <gtest/gtest.h>

#include <memory>

#include "battle/dungeon/DoungenController.h"
#include "battle/dungeon/DoungenData.h"
#include "battle/dungeon/DoungenDetailUI.h"
#include "battle/dungeon/DoungenUIManager.h"
#include "platform/ui/Button.h"
#include "support/DeviceFixture.h"
#include "support/LogCapture.h"

using Korvel::SpecialData::NameCurrency;
using Korvel::system::Currency::CurrencyNeeded;

namespace {

// A dungeon of two stages, of 5 and 4 levels, entered with one Key_01; its first line pays
// the default Coin 20 + 5 per level, the second pays nothing.
std::unique_ptr<DoungenData> Dungeon(const std::string& name, Vector2Int unlock = {1, 1}) {
    auto data = std::make_unique<DoungenData>();
    data->assetName = name;
    data->_unlock = unlock;
    data->_enterPrice = CurrencyNeeded(NameCurrency::Key_01, BigDouble(1.0));
    data->reward_01.type.type = int(NameCurrency::Coin);
    data->reward_02.type.type = int(NameCurrency::Upgrade);
    data->reward_02._start = 0;
    data->reward_02._zarib = 0;
    data->_enviroment = "Cave";
    // Uneven stages make the running number differ from the level number: the first level of the
    // second stage is number 5.
    for (int count : {5, 4}) {
        DoungenData::Stage stage;
        stage.levels.resize(size_t(count));
        data->_stages.push_back(std::move(stage));
    }
    return data;
}

}  // namespace

class DoungenTest : public DeviceFixture {
protected:
    struct Battle {
        bool event = false;
        const StageEnemyData::Level* level = nullptr;
        std::string enviroment;
        engine::Callback<> win, lose;
    };

    DoungenController& Controller() {
        auto scope = scene->Construct();
        auto& controller = scene->CreateObject("Doungen").AddComponent<DoungenController>();
        // The controller gets a plain pointer, and the fixture keeps ownership of the dungeon.
        controller._doungenDatas = {forest.get()};
        controller.gamePlay.SetHeader = [this](const std::string& title) { header = title; };
        controller.gamePlay.StartGame = [this](bool event, const StageEnemyData::Level& level,
                                               const std::string& enviroment, engine::Callback<> win,
                                               engine::Callback<> lose, engine::Callback<engine::Vec3>) {
            battles.push_back({event, &level, enviroment, win, lose});
        };
        controller.showPay = [this](const BigDouble& coins) { shownPay = coins; };
        return controller;
    }
    // The level browser with only its buttons.
    DoungenDetailUI& Detail() {
        engine::GameObject& object = scene->CreateObject("Detail");
        auto& detail = object.AddComponent<DoungenDetailUI>();
        // Pairs each child's name with the address of the field it fills, so one loop can create
        // and attach the four buttons.
        for (auto [name, button] : {std::pair{"Previous", &detail._previus_btn},
                                    {"Next", &detail._next_btn},
                                    {"Last", &detail._lastReward_btn},
                                    {"Enter", &detail._enter_btn}})
            *button = &object.CreateChild(name).AddComponent<engine::Button>();
        return detail;
    }
    static bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject().activeSelf(); }
    void Frontier(int stage, int level) {
        forest->indexStage(stage);
        forest->indexLvl(level);
    }

    std::unique_ptr<DoungenData> forest = Dungeon("Forest");
    std::vector<Battle> battles;
    std::string header;
    BigDouble shownPay;
};

TEST_F(DoungenTest, TheFirstStartOfADayTopsTheKeysUpToTwo) {
    struct Case {
        double keys, after;
    };
    // Keys are raised to two, not increased by two: 0 and 1 both become 2, and 3 stays as it is.
    for (const Case& c : {Case{0, 2}, {1, 2}, {3, 3}}) {
        SCOPED_TRACE(c.keys);
        Restart(0);  // one controller a scene
        // Without a stored day, the next start counts as the first of its day.
        secure->DeleteKey(DoungenController::LastDayKey);
        SetBalance(NameCurrency::Key_01, c.keys);
        Controller();
        EXPECT_EQ(Balance(NameCurrency::Key_01), BigDouble(c.after));
        EXPECT_EQ(secure->GetInt(DoungenController::LastDayKey, -1), 1);  // the 1st of March
    }
    SetBalance(NameCurrency::Key_01, 0);
    // An hour later is still the same day, so spent keys stay spent. The restart a full day later
    // fills them up again.
    Restart(3600);  // the same day
    Controller();
    EXPECT_TRUE(Balance(NameCurrency::Key_01).IsZero());
    Restart(86400);
    Controller();
    EXPECT_EQ(Balance(NameCurrency::Key_01), BigDouble(2.0));
}

TEST_F(DoungenTest, RewardsGrowWithTheRunningLevelNumber) {
    EXPECT_EQ(forest->reward_01.GetReward(*forest, 0, 0).count, BigDouble(20.0));
    EXPECT_EQ(forest->reward_01.GetReward(*forest, 0, 1).count, BigDouble(25.0));
    // The 5 levels of the first stage plus level 2 make number 7, so the pay is 20 + 7 * 5 = 55.
    EXPECT_EQ(forest->reward_01.GetReward(*forest, 1, 2).count, BigDouble(55.0));  // running number 7
    // A level below 0 counts as the first of its stage: number 5 pays 45, not the 40 of the level
    // before it.
    EXPECT_EQ(forest->reward_01.GetReward(*forest, 1, -1).count, BigDouble(45.0));
    EXPECT_EQ(forest->reward_01.GetReward(*forest, 1, 2).type, int(NameCurrency::Coin));
}

TEST_F(DoungenTest, OneKeyEntersAndIsSpentOnlyByAVictory) {
    SetBalance(NameCurrency::Key_01, 1);
    // The stored day matches the test's date. Otherwise the top-up would turn the one key into two
    // and the last Enter would start a battle.
    secure->SetInt(DoungenController::LastDayKey, 1);  // no top-up today
    DoungenController& controller = Controller();
    DoungenDetailUI& detail = Detail();
    controller._uiDetail = &detail;
    detail.Show(*forest);
    detail.Enter();
    ASSERT_EQ(battles.size(), 1u);
    EXPECT_TRUE(battles[0].event);
    EXPECT_EQ(battles[0].level, forest->GetLvl(0, 0));
    EXPECT_EQ(battles[0].enviroment, "Cave");
    EXPECT_EQ(header, "دانجن 1-1");
    EXPECT_EQ(shownPay, BigDouble(20.0));
    EXPECT_EQ(Balance(NameCurrency::Key_01), BigDouble(1.0));

    battles[0].lose();
    EXPECT_EQ(Balance(NameCurrency::Key_01), BigDouble(1.0));
    EXPECT_EQ(forest->nowLvl(), 0);

    const BigDouble coins = Balance(NameCurrency::Coin);
    // The defeat left both the key and the frontier alone, so this enters (0, 0) again.
    detail.Enter();
    LogCapture log;  // no flying icons here: the rewards are granted at once
    battles[1].win();
    EXPECT_TRUE(Balance(NameCurrency::Key_01).IsZero());
    EXPECT_EQ(Balance(NameCurrency::Coin), coins + BigDouble(20.0));
    EXPECT_EQ(Balance(NameCurrency::Upgrade), BigDouble(40.0));  // the empty line pays nothing
    EXPECT_EQ(forest->nowLvl(), 1);
    EXPECT_TRUE(log.Has("-> Win Doungen Index Stage:0 Index Lvl:0"));

    detail.Enter();  // no key left: the key icon shakes, no battle
    EXPECT_EQ(battles.size(), 2u);
}

TEST_F(DoungenTest, TheFrontierMovesOnlyByWinningItAndNeverPastTheLastLevel) {
    // Only a victory on the frontier itself moves it. Winning (0, 2) leaves it at (0, 4), winning
    // (0, 4) opens (1, 0), and winning the very last level (1, 3) leaves it there.
    Frontier(0, 4);
    forest->Win(0, 2);  // a replay
    EXPECT_EQ(forest->nowLvl(), 4);
    forest->Win(0, 4);  // the stage's last level
    EXPECT_EQ(forest->nowStage(), 1);
    EXPECT_EQ(forest->nowLvl(), 0);
    Frontier(1, 3);
    forest->Win(1, 3);  // the dungeon's last level
    EXPECT_EQ(forest->nowStage(), 1);
    EXPECT_EQ(forest->nowLvl(), 3);
    // Values beyond the ladder read back as the last stage and its last level, (1, 3).
    Frontier(5, 9);  // a save from a longer ladder
    EXPECT_EQ(forest->nowStage(), 1);
    EXPECT_EQ(forest->nowLvl(), 3);
}

TEST_F(DoungenTest, BrowsingGoesUpToTheFrontierAcrossStages) {
    DoungenDetailUI& detail = Detail();
    detail.Show(*forest);
    EXPECT_FALSE(Shown(detail._previus_btn));
    EXPECT_FALSE(Shown(detail._next_btn));
    EXPECT_FALSE(Shown(detail._lastReward_btn));

    Frontier(1, 1);
    // The view opens at the frontier, so there is a level before it and a reward to claim, but
    // nothing after it.
    detail.Show(*forest);
    EXPECT_TRUE(Shown(detail._previus_btn));
    EXPECT_FALSE(Shown(detail._next_btn));
    EXPECT_TRUE(Shown(detail._lastReward_btn));
    // Goes from (1, 1) to (1, 0) and on to (0, 4), the last level of the stage before.
    detail.Previus();
    detail.Previus();
    EXPECT_EQ(detail._indexStage, 0);
    EXPECT_EQ(detail._indexLvl, 4);
    EXPECT_TRUE(Shown(detail._next_btn));
    detail.Next();
    EXPECT_EQ(detail._indexStage, 1);
    EXPECT_EQ(detail._indexLvl, 0);
    detail.Next();
    detail.Next();  // at the frontier: no further
    EXPECT_EQ(detail._indexLvl, 1);
}

TEST_F(DoungenTest, AClaimPaysTheLevelBelowTheFrontierForAKey) {
    secure->SetInt(DoungenController::LastDayKey, 1);
    SetBalance(NameCurrency::Key_01, 3);
    DoungenController& controller = Controller();
    LogCapture log;
    const BigDouble coins = Balance(NameCurrency::Coin);
    // The frontier is at the very start, so the claim must be turned down before a key is taken.
    controller.ClaimLast(*forest);  // at (0, 0): nothing below, no key taken
    EXPECT_EQ(Balance(NameCurrency::Key_01), BigDouble(3.0));
    Frontier(1, 0);
    controller.ClaimLast(*forest);  // the last level of the stage before: running number 4
    EXPECT_EQ(Balance(NameCurrency::Coin), coins + BigDouble(40.0));
    Frontier(1, 2);
    controller.ClaimLast(*forest);  // (1, 1): running number 6
    EXPECT_EQ(Balance(NameCurrency::Coin), coins + BigDouble(40.0 + 50.0));
    // Three keys less the two claims that paid. A claim does not move the frontier either.
    EXPECT_EQ(Balance(NameCurrency::Key_01), BigDouble(1.0));
    EXPECT_EQ(forest->nowLvl(), 2);
}

TEST_F(DoungenTest, ARowOfADungeonAheadOfTheCampaignOpensNothing) {
    // The campaign has reached (1, 3), which is short of the lock at (2, 1) but past the one at
    // (1, 1).
    Campaign(1, 3);
    auto locked = Dungeon("Fire", {2, 1});
    DoungenController& controller = Controller();
    DoungenDetailUI& detail = Detail();
    engine::GameObject& root = scene->CreateObject("DetailRoot");
    root.SetActive(false);
    detail._root = &root;
    controller._uiDetail = &detail;
    engine::GameObject& row = scene->CreateObject("Row");
    auto& item = row.AddComponent<DoungenUIItem>();
    item.open_btn = &row.CreateChild("Open").AddComponent<engine::Button>();
    item.lock_obj = &row.CreateChild("Lock");
    item.Init(*locked, controller);
    EXPECT_TRUE(item.lock_obj->activeSelf());
    item.open_btn->onClick.Invoke();
    EXPECT_FALSE(root.activeSelf());

    // The same row is set up again for an open dungeon, so Init has to replace both the lock icon
    // and what a click opens.
    item.Init(*forest, controller);
    EXPECT_FALSE(item.lock_obj->activeSelf());
    item.open_btn->onClick.Invoke();
    EXPECT_TRUE(root.activeSelf());
    EXPECT_EQ(detail._data, forest.get());
}
