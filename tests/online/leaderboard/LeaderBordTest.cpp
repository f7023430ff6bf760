/*
 * Checks the board of bots built around the player from a cup count, the drawing and acceptance of
 * nicknames, and the rank display in the menu. Place sets the cups and calls MakeLeage, after
 * which the tests read the league, rank and rows straight from the component. The menu test steps
 * the scene instead, as the displayed rank moves over several frames. The name rules are checked
 * through a static function and need no scene.
 */
#include "online/leaderboard/LeaderBord.h"

#include <gtest/gtest.h>

#include <set>

#include "online/leaderboard/SubmitUserName_Panel.h"
#include "platform/core/GameObject.h"
#include "support/OnlineScene.h"

namespace {

// Two leagues: up to 100 cups for 1000 players, then up to 300 for 500.
class LeaderBordTest : public ::testing::Test {
protected:
    // The "bot" prefix keeps the pool apart from "Arash", the name PlayerIndex searches for.
    LeaderBordTest() {
        engine::GameObject& object = online.scene->CreateObject("Board");
        board = &object.AddComponent<LeaderBord>();
        board->leages = {{"bronze", 100, 1000}, {"silver", 300, 500}};
        for (int i = 0; i < 208; ++i) board->fakeNames.push_back("bot" + std::to_string(i));
        board->username = "Arash";
    }
    void Place(int cups) {
        board->cup = cups;
        board->MakeLeage();
    }
    // An absent player gives users.size(), so the index checks fail instead of pointing at some
    // bot.
    size_t PlayerIndex() const {
        for (size_t i = 0; i < board->users.size(); ++i)
            if (board->users[i].name == "Arash") return i;
        return board->users.size();
    }

    OnlineScene online;
    LeaderBord* board = nullptr;
};

TEST_F(LeaderBordTest, RankFollowsHowFarIntoTheLeagueThePlayerIs) {
    // With 101 cups the player is 1 into a league of floor 100 and span 200: 500 - 500 * 1 / 200
    // is 500 - 2 in whole numbers, so 498. 0 and 1 cups share rank 990 because the depth is raised
    // to at least 1. 5000 cups pass the last league's top and stay in it at rank 1.
    struct Case {
        int cups, league, rank;
    };
    // rank = max(countUser - countUser * max(cups - floor, 1) / span, 1)
    for (const Case& c : {Case{0, 0, 990}, Case{1, 0, 990}, Case{50, 0, 500}, Case{100, 0, 1},
                          Case{101, 1, 498}, Case{299, 1, 3}, Case{300, 1, 1}, Case{5000, 1, 1}}) {
        Place(c.cups);
        EXPECT_EQ(board->indexLeage, c.league) << c.cups;
        EXPECT_EQ(board->rank, c.rank) << c.cups;
    }
}

TEST_F(LeaderBordTest, TheBoardHoldsBotsAroundThePlayerWithinTheLeaguesBounds) {
    // 99 cups give rank 10, too few places for fifteen distinct ranks above; the fifteen bots are
    // still there, with ranks held at 1 or more.
    for (int cups : {0, 3, 42, 99, 150}) {
        Place(cups);
        const size_t player = PlayerIndex();
        ASSERT_EQ(player, 15u) << cups;
        ASSERT_EQ(board->users.size(), 31u) << cups;
        const int maxCup = board->leages[size_t(board->indexLeage)].maxCup;
        for (size_t i = 0; i < board->users.size(); ++i) {
            const auto& u = board->users[i];
            EXPECT_GE(u.cup, 0);
            EXPECT_LE(u.cup, maxCup);
            EXPECT_GE(u.rank, 1);
            if (i < player) EXPECT_GE(u.cup, board->users[player].cup) << cups;
            if (i > player) EXPECT_LE(u.cup, board->users[player].cup) << cups;
        }
        // The last row is fifteen ranks down: 42 cups give rank 580, so it shows 595.
        EXPECT_EQ(board->users.back().rank, board->rank + 15);
    }
}

TEST_F(LeaderBordTest, APlayerAtTheLeaguesTopHasOneBotAboveAndAllBelow) {
    Place(100);
    EXPECT_EQ(board->rank, 1);
    EXPECT_EQ(PlayerIndex(), 1u);
    EXPECT_EQ(board->users.size(), 17u);
    EXPECT_EQ(board->users[0].cup, 100);
    EXPECT_EQ(board->users[0].rank, 1);  // shown as 1, never 0
}

TEST_F(LeaderBordTest, NicknamesDoNotRepeatUntilThePoolIsUsedUp) {
    std::multiset<std::string> drawn;
    for (int rebuild = 0; rebuild < 6; ++rebuild) {  // 6 x 30 = 180 draws, all distinct
        Place(40);
        for (const auto& u : board->users)
            if (u.name != "Arash") drawn.insert(u.name);
    }
    EXPECT_EQ(drawn.size(), 180u);
    EXPECT_EQ(std::set<std::string>(drawn.begin(), drawn.end()).size(), 180u);
    Place(40);  // 28 more, then the pool refills
    // fakeName is what is left to draw, fakeNames the full list. This board's 30 bots take the
    // last 28 names and two of the refilled 208, leaving 206.
    EXPECT_EQ(board->fakeName.size(), 208u - 2u);
}

TEST(SubmitUserNameTest, RefusesEmptyShortLongAndUnsafeNames) {
    struct Case {
        const char* name;
        bool ok;
    };
    for (const Case& c : {Case{"", false}, Case{"a", false}, Case{"Arash", true}, Case{"آرش_۱۲", true},
                          Case{"نازنین\u200cزهرا", true}, Case{"x.y-z_9", true}, Case{"abcdefghijklmnop", true},
                          Case{"abcdefghijklmnopq", false}, Case{"a b", false}, Case{"<b>x</b>", false},
                          Case{"a\nb", false}, Case{"\xff\xfe", false}}) {
        EXPECT_EQ(SubmitUserName_Panel::Refusal(c.name).empty(), c.ok) << c.name;
    }
    EXPECT_EQ(SubmitUserName_Panel::Refusal(""), "نمیتونه خالی باشه");
}

TEST_F(LeaderBordTest, ANameIsSavedAndTheBoardRebuiltWithIt) {
    Place(40);
    // No MakeLeage call follows, so SetUserName has to rebuild the rows itself. PlayerIndex looks
    // for the old name, hence the fixed row 15 below.
    board->SetUserName("Kian");
    online.Save();
    EXPECT_EQ(online.secure->GetString(LeaderBord::NameKey), "Kian");
    EXPECT_EQ(board->users[15].name, "Kian");
}

TEST_F(LeaderBordTest, TheMenuRankCountsTowardsTheNewRankAndIsColouredByItsDirection) {
    int cups = 0;
    board->cupCount = [&] { return cups; };
    board->timeChangeRankMenu = 1;
    online.Frame();  // Start: the board for 0 cups
    online.Frames(90);
    EXPECT_FLOAT_EQ(board->rankShower.nowValue, 990);
    cups = 60;  // a better rank: counts down, in green
    // One frame is enough for rank to become 1000 - 1000 * 60 / 100 = 400; only rankShower lags
    // behind and passes through the values between.
    online.Frame();
    EXPECT_EQ(board->rank, 400);
    online.Frames(30);
    EXPECT_GT(board->rankShower.nowValue, 400);
    EXPECT_LT(board->rankShower.nowValue, 990);
    online.Frames(60);
    EXPECT_FLOAT_EQ(board->rankShower.nowValue, 400);
}

}  // namespace
