/*
 * Runs the guest login against a local HTTP server and checks what is sent, what is stored and
 * what a failure leaves behind. Start points the settings at the server and creates the
 * components; stepping frames then carries the login through, and the tests watch the server's
 * request count together with the loading flag. A Restart followed by Start plays the next launch
 * of the program. The last test reads a leaderboard reply directly from text, without server or
 * scene.
 */
#include "online/server/GameCenter.h"

#include <gtest/gtest.h>

#include "online/server/LeaderBord.h"
#include "online/server/UserController.h"
#include "platform/core/GameObject.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"
#include "support/OnlineScene.h"

namespace {

using Korvel::system::Server::GameCenter;
using Server = LoopbackHttpServer;

// The null unique_id and the members beside the token must not stop the login from succeeding.
const char* kSuccess = R"({"status":"successful","message":"ok","data":{"access_token":"tok-123",
  "game":{"id":2,"name":"forge","score_1":true},"user":{"id":9,"username":"guest","unique_id":null},
  "user_game_profile":{"data":{}}}})";

class GameCenterTest : public ::testing::Test {
protected:
    explicit GameCenterTest(engine::HttpLimits limits = {}) : online(limits) {}
    // The address is set before the components exist, so the login already finds the local server.
    void Start() {
        online.settings.url_Main = server.Base() + "/";
        engine::GameObject& object = online.scene->CreateObject("GameCenter");
        auto scope = online.scene->Construct();
        auto& user = object.AddComponent<Korvel::system::Server::UserController>();
        object.AddComponent<GameCenter>().user = &user;
    }
    // Both conditions are needed: the flag alone could be read as done before the login has begun,
    // and the count alone is reached while the reply is still on its way.
    bool LoginDone() {
        return online.FramesUntil([&] { return server.Count("/auth") > 0 && !GameCenter::State(*online.scene).loading; });
    }

    // Keep this order: the handler reads reply for every request, and members are destroyed in
    // reverse, so the scene goes first, then the server, then the reply it uses.
    Server::Response reply{200, kSuccess};
    Server server{[this](const Server::Request&) { return reply; }};
    OnlineScene online;
};

TEST_F(GameCenterTest, WithoutATokenOneGuestLoginStoresTheTokenAndTheNextStartSendsNone) {
    Start();
    ASSERT_TRUE(LoginDone());
    const auto sent = server.Received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].target, "/auth/login/guest");
    EXPECT_EQ(sent[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(sent[0].headers.count("authorization"), 0u);
    // Compared as raw text, so the order of the members and the lack of spaces matter too.
    EXPECT_EQ(sent[0].body, R"({"device_id":")" + online.platform->DeviceId() + R"(","game_id":2})");
    EXPECT_TRUE(GameCenter::IsRegister(*online.scene));
    EXPECT_EQ(GameCenter::key(*online.scene), "Bearer tok-123");

    online.Restart();
    Start();
    // Thirty frames give a second login the time to show up; the request count staying at 1 proves
    // the stored token was used.
    online.Frames(30);
    EXPECT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(GameCenter::key(*online.scene), "Bearer tok-123");
}

TEST_F(GameCenterTest, TheTokenIsNeitherLoggedNorInThePlainStore) {
    // Capturing begins before Start, so the lines of the login and of the restart are both
    // searched.
    LogCapture log;
    Start();
    ASSERT_TRUE(LoginDone());
    online.Restart();
    for (const std::string& line : log.lines) EXPECT_EQ(line.find("tok-123"), std::string::npos) << line;
    EXPECT_FALSE(online.plain->HasKey(GameCenter::TokenKey));
    EXPECT_EQ(online.secure->GetString(GameCenter::TokenKey), "tok-123");
}

TEST_F(GameCenterTest, AFailedLoginStoresNothingAndIsTriedAgainAtTheNextStart) {
    // The first case carries a token under a failed status and the last a successful status with
    // an empty token: neither half is enough alone.
    const Server::Response failures[] = {
        {200, R"({"status":"failed","data":{"access_token":"no"}})"},
        {500, "{}"},
        {200, "<html>not json</html>"},
        {200, ""},
        {200, R"(["status","successful"])"},
        {200, R"({"status":"successful","data":{"access_token":""}})"},
    };
    int logins = 0;
    for (const auto& failure : failures) {
        reply = failure;
        online.Restart();
        Start();
        // The server's count runs on across the cases, so LoginDone would be satisfied too early
        // from the second one on. With two logins done, this waits for the third request.
        ASSERT_TRUE(online.FramesUntil([&] { return server.Count("/auth") > logins && !GameCenter::State(*online.scene).loading; }))
            << failure.body;
        ++logins;
        EXPECT_FALSE(GameCenter::IsRegister(*online.scene)) << failure.body;
        EXPECT_EQ(GameCenter::key(*online.scene), "Bearer ") << failure.body;
    }
    // Six starts made exactly six requests, so a failed login is not repeated within the same
    // start.
    EXPECT_EQ(server.Count("/auth"), logins);
}

class SlowGameCenterTest : public GameCenterTest {
protected:
    SlowGameCenterTest() : GameCenterTest(engine::HttpLimits{.connectTimeoutMs = 300, .totalTimeoutMs = 300}) {}
};

TEST_F(SlowGameCenterTest, ASlowOrHugeReplyStoresNothingAndTheFramesGoOnMeanwhile) {
    // The first reply is held back for 2000 ms against a limit of 300 ms; the second has a body of
    // 100 << 20 = 104857600 bytes.
    for (const Server::Response& r : {Server::Response{200, kSuccess, "application/json", 2000},
                                      Server::Response{200, "", "application/json", 0, std::size_t(100) << 20}}) {
        reply = r;
        online.Restart();
        Start();
        online.Frame();
        // The frame went on without the reply: the login still waits for it.
        EXPECT_TRUE(GameCenter::State(*online.scene).loading);
        // Waiting for the flag alone is enough here, because it was just seen to be set.
        ASSERT_TRUE(online.FramesUntil([&] { return !GameCenter::State(*online.scene).loading; }));
        EXPECT_FALSE(GameCenter::IsRegister(*online.scene));
    }
}

TEST(OnlineLeaderBordReplyTest, ReadsMembersWithoutRegardToCaseAndIgnoresTheUnknown) {
    Korvel::system::Server::LeaderBord::RootLeaderBord root;
    // The bare 3 in the list is not an object and is dropped, which leaves two entries out of
    // three. An entry with a bad score is kept.
    ASSERT_TRUE(root.Read(R"({"STATUS":"successful","extra":1,"Data":{"League":[{"User":{"UserName":"a"},"Score_1":7},
        {"user":{"username":"b"},"score_1":"x"},3],"userrank":42}})"));
    EXPECT_TRUE(root.Successful());
    ASSERT_EQ(root.data.league.size(), 2u);
    EXPECT_EQ(root.data.league[0].user.username, "a");
    EXPECT_EQ(root.data.league[0].score_1, 7);
    EXPECT_EQ(root.data.league[1].score_1, 0);  // the wrong type keeps the default
    EXPECT_EQ(root.data.userRank, 42);
    // Text that is not complete JSON makes Read return false instead of throwing.
    EXPECT_FALSE(Korvel::system::Server::LeaderBord::RootLeaderBord().Read("{"));
}

}  // namespace
