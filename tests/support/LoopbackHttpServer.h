#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// A small HTTP/1.1 server of the tests' own on 127.0.0.1 (a free port): each request is
/// answered by the handler on a thread of its own, so slow replies do not hold up others.
/// It records what it received, so tests can check headers and bodies byte for byte.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;  ///< path and query, as sent
        std::map<std::string, std::string> headers;  ///< names in lower case
        std::string body;
    };
    struct Response {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        int delayMs = 0;             ///< waits before answering (a slow server)
        std::size_t hugeBytes = 0;   ///< instead of `body`: that many bytes, streamed
        std::string raw;             ///< sent as it stands instead of a well-formed reply
    };
    using Handler = std::function<Response(const Request&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();

    /// "http://127.0.0.1:PORT" (no trailing slash).
    std::string Base() const;
    std::vector<Request> Received() const;
    int Count(const std::string& pathPrefix) const;

private:
    void Accept();
    void Serve(int socket);
    Handler handler_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> connections_;
    std::vector<Request> received_;
};
