/*
 * Runs HttpClient against a server on this machine whose handler picks the reply for each path.
 * Send gives back a shared call that a worker thread completes; Await polls it until it is done
 * and then takes the reply. The tests cover what reaches the server, how different failures are
 * reported, and what becomes of a call whose client is destroyed.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/LoopbackHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpRequest;
using Server = LoopbackHttpServer;

// Waits for the worker thread; the bound only keeps a broken client from hanging the suite.
engine::HttpReply Await(const std::shared_ptr<const engine::HttpCall>& call) {
    // 3000 rounds of 5 ms allow at least 15 seconds, far above the time limit and delays used
    // below. The reply is returned by value, so callers that bind it to a const reference keep it
    // alive for their whole scope.
    for (int i = 0; i < 3000 && !call->Done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(call->Done());
    return call->Reply();
}

TEST(HttpClientTest, SendsMethodHeadersAndBodyByteForByte) {
    Server server([](const Server::Request&) { return Server::Response{200, R"({"ok":1})"}; });
    auto client = HttpClient::Create();
    ASSERT_TRUE(client);
    // Holds bytes above 0x7F, so a change of encoding or a length counted in characters would show
    // in the comparison.
    const std::string body = "{\"name\":\"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85\",\"n\":1}";
    for (const char* method : {"GET", "PUT", "POST"}) {
        HttpRequest request{method, server.Base() + "/games/score?x=1", {{"Content-Type", "application/json"}}, ""};
        if (std::string(method) != "GET") request.body = body;
        const auto& reply = Await(client->Send(request));
        EXPECT_TRUE(reply.Succeeded()) << method << ": " << reply.error;
        EXPECT_EQ(reply.body, R"({"ok":1})");
    }
    // Each call was awaited before the next was sent, so the requests stand in the order GET, PUT,
    // POST.
    const auto received = server.Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].body, "");
    EXPECT_EQ(received[1].method, "PUT");
    EXPECT_EQ(received[2].method, "POST");
    for (const auto& r : received) {
        EXPECT_EQ(r.target, "/games/score?x=1");
        // The server keeps header names in lower case. at() throws when the header is missing,
        // which fails the test.
        EXPECT_EQ(r.headers.at("content-type"), "application/json");
    }
    EXPECT_EQ(received[1].body, body);
    EXPECT_EQ(received[2].body, body);
}

TEST(HttpClientTest, FailuresEndTheCallWithAnErrorAndNoBody) {
    // Each path provokes one outcome against the limits below: /slow takes 3000 ms where 500 are
    // allowed, and /huge is 100 << 20 = 104857600 bytes where 1 << 20 = 1048576 are. The low
    // limits also keep the test short.
    Server server([](const Server::Request& r) {
        if (r.target == "/status") return Server::Response{500, "oops"};
        if (r.target == "/slow") return Server::Response{200, "late", "application/json", 3000};
        if (r.target == "/huge") return Server::Response{200, "", "application/json", 0, std::size_t(100) << 20};
        if (r.target == "/garbage") return Server::Response{200, "", "", 0, 0, "not http at all\r\n\r\n"};
        return Server::Response{404, ""};
    });
    engine::HttpLimits limits;
    limits.totalTimeoutMs = 500;
    limits.maxReplyBytes = 1 << 20;
    auto client = HttpClient::Create(limits);
    ASSERT_TRUE(client);

    // A wrong status is a reply: the caller decides from its content.
    const auto& status = Await(client->Send({"GET", server.Base() + "/status", {}, ""}));
    // Arrived means that an HTTP reply came back, whatever its status; Succeeded also depends on
    // the status, so 500 gives true and false.
    EXPECT_TRUE(status.Arrived());
    EXPECT_FALSE(status.Succeeded());
    EXPECT_EQ(status.status, 500);
    EXPECT_EQ(status.body, "oops");

    struct Case {
        std::string url;
        const char* what;
    };
    const Case cases[] = {
        {server.Base() + "/slow", "timeout"},
        {server.Base() + "/huge", "reply of 100 MB"},
        {server.Base() + "/garbage", "not HTTP"},
        {"http://127.0.0.1:1/closed", "nobody listening"},
        {"file:///etc/passwd", "not a web address"},
        {"https://example.invalid/a b", "space in the address"},
    };
    for (const Case& c : cases) {
        const auto& reply = Await(client->Send({"GET", c.url, {}, ""}));
        EXPECT_FALSE(reply.Arrived()) << c.what;
        EXPECT_FALSE(reply.error.empty()) << c.what;
        EXPECT_TRUE(reply.body.empty()) << c.what;
    }
    // Sent as it stands, the line break would end the Authorization line and make "X: y" a header
    // of its own. The server answers /x with 404, which would count as arrived, so this shows that
    // no reply was taken.
    const auto& injected = Await(client->Send({"GET", server.Base() + "/x", {{"Authorization", "Bearer a\r\nX: y"}}, ""}));
    EXPECT_FALSE(injected.Arrived());
}

TEST(HttpClientTest, DestroyingTheClientCancelsWhatIsInFlight) {
    Server server([](const Server::Request&) { return Server::Response{200, "late", "application/json", 2000}; });
    std::shared_ptr<const engine::HttpCall> call;
    {
        // The client dies at the end of this block while the reply is still 2000 ms away. The call
        // is held outside, so it outlives the client.
        auto client = HttpClient::Create();
        call = client->Send({"GET", server.Base() + "/slow", {}, ""});
    }
    // There is no Await here on purpose: the call must already be done when the client's
    // destructor returns.
    ASSERT_TRUE(call->Done());
    EXPECT_FALSE(call->Reply().Arrived());
}

}  // namespace
