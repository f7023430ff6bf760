#pragma once
#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

/// One request: method, absolute address, headers in order, raw body bytes.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

/// What came back. `error` is empty when a reply arrived (whatever its status); it names
/// the failure otherwise (no connection, timeout, reply too large, refused address).
struct HttpReply {
    long status = 0;
    std::string body;
    std::string error;
    bool Arrived() const { return error.empty(); }
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

/// Bounds every request is held to; settings of the game.
struct HttpLimits {
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    std::size_t maxReplyBytes = 4u << 20;
};

/// A request in flight. The worker thread fills the reply and then sets Done; the main
/// thread reads the reply only once Done is true (a routine waits with WaitUntil).
class HttpCall {
public:
    bool Done() const { return done_.load(std::memory_order_acquire); }
    /// Valid once Done.
    const HttpReply& Reply() const { return reply_; }

private:
    friend class HttpClient;
    std::atomic<bool> done_{false};
    HttpReply reply_;
};

/// Runs HTTP(S) requests on one worker thread of its own through libcurl's multi
/// interface, so that no frame ever waits on the network. Certificates and host names
/// are always checked; only http and https are spoken; redirects are not followed.
/// Destroying the client cancels what is still in flight (those calls end with an error).
class HttpClient {
public:
    /// Null (logged) when libcurl cannot start.
    static std::unique_ptr<HttpClient> Create(HttpLimits limits = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    std::shared_ptr<const HttpCall> Send(HttpRequest request);
    const HttpLimits& Limits() const { return limits_; }

private:
    struct Worker;
    /// Hands the finished reply to the main thread.
    static void Complete(HttpCall& call, HttpReply reply);
    explicit HttpClient(HttpLimits limits, std::unique_ptr<Worker> worker);
    HttpLimits limits_;
    std::unique_ptr<Worker> worker_;
};

}  // namespace engine
