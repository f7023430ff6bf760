/*
 * Answers HTTP requests over loopback sockets. One thread accepts connections, and each connection
 * gets a thread that reads a single request, records it, asks the handler for a response, writes
 * it and closes. The mutex guards the recorded requests and the list of connection threads; it is
 * not held while the handler runs, so one slow answer does not block the rest. The waiting loops
 * look at the stop flag between short waits, which lets the destructor join the threads it
 * started.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>

namespace {

// Loops because send may take only part of the data. MSG_NOSIGNAL turns a peer that hung up into a
// failed call; without it SIGPIPE could end the whole test program.
bool SendAll(int socket, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t sent = send(socket, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        data += sent;
        size -= std::size_t(sent);
    }
    return true;
}

// A code without a case still gets a phrase: 503 goes out as "HTTP/1.1 503 Status".
const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname reads the choice back for Base().
    address.sin_port = 0;
    bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener_, 64);
    socklen_t length = sizeof address;
    getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Accept(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Set before the listener is shut down, so an accept loop woken by the shutdown finds the flag
    // and ends.
    stopping_ = true;
    shutdown(listener_, SHUT_RDWR);
    close(listener_);
    // Joined before the list is taken: after this no new connection thread can be added.
    acceptor_.join();
    std::vector<std::thread> connections;
    {
        // The list is moved out and joined without the lock, since Serve takes the same mutex to
        // record its request and a join under it could deadlock.
        std::lock_guard lock(mutex_);
        connections.swap(connections_);
    }
    for (auto& thread : connections) thread.join();
}

std::string LoopbackHttpServer::Base() const { return "http://127.0.0.1:" + std::to_string(port_); }

// Returns a copy made under the lock, so a test can go through it while connections add more.
std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

int LoopbackHttpServer::Count(const std::string& pathPrefix) const {
    std::lock_guard lock(mutex_);
    // rfind from position 0 matches only at the start: "/a" counts "/a?x=1" and "/ab", but not
    // "/b/a".
    return int(std::count_if(received_.begin(), received_.end(),
                             [&](const Request& r) { return r.target.rfind(pathPrefix, 0) == 0; }));
}

void LoopbackHttpServer::Accept() {
    while (!stopping_) {
        pollfd wait{listener_, POLLIN, 0};
        // Waits 100 ms at most, then the loop looks at the stop flag again.
        if (poll(&wait, 1, 100) <= 0) continue;
        const int socket = accept(listener_, nullptr, nullptr);
        if (socket < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, socket] { Serve(socket); });
    }
}

void LoopbackHttpServer::Serve(int socket) {
    std::string data;
    char buffer[8192];
    Request request;
    std::size_t headerEnd = std::string::npos;
    std::size_t bodyLength = 0;
    // Reads until the headers and the announced body are in, or the peer gives up.
    for (;;) {
        // The header block is parsed once, when its blank line has arrived; later passes only wait
        // for the body.
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                std::size_t lineEnd = data.find("\r\n");
                const std::string line = data.substr(0, lineEnd);
                // The target lies between the first and the last space: "GET /a?b=1 HTTP/1.1"
                // gives "GET" and "/a?b=1".
                const auto space1 = line.find(' '), space2 = line.rfind(' ');
                request.method = line.substr(0, space1);
                request.target = line.substr(space1 + 1, space2 - space1 - 1);
                std::size_t at = lineEnd + 2;
                while (at < headerEnd) {
                    const std::size_t end = data.find("\r\n", at);
                    const std::string header = data.substr(at, end - at);
                    const auto colon = header.find(':');
                    std::string name = header.substr(0, colon);
                    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
                    std::string value = colon == std::string::npos ? "" : header.substr(colon + 1);
                    value.erase(0, value.find_first_not_of(' '));
                    request.headers[name] = value;
                    at = end + 2;
                }
                // Without this header the length stays 0 and the body is recorded as empty.
                if (auto length = request.headers.find("content-length"); length != request.headers.end())
                    bodyLength = std::stoul(length->second);
            }
        }
        // The 4 is the blank line's "\r\n\r\n": with headerEnd at 60 and 5 body bytes, 69 bytes
        // are needed.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + bodyLength) break;
        pollfd wait{socket, POLLIN, 0};
        if (stopping_ || poll(&wait, 1, 100) < 0) {
            close(socket);
            return;
        }
        // A timeout leaves revents at 0 and goes round again; a hang-up goes on to recv, which
        // reports the end.
        if (!(wait.revents & (POLLIN | POLLHUP))) continue;
        const ssize_t got = recv(socket, buffer, sizeof buffer, 0);
        // A peer that leaves before its request is complete is neither recorded nor answered.
        if (got <= 0) {
            close(socket);
            return;
        }
        data.append(buffer, std::size_t(got));
    }
    request.body = data.substr(headerEnd + 4, bodyLength);
    {
        // Recorded before the handler and the delay, so a test can see a request whose answer is
        // still pending.
        std::lock_guard lock(mutex_);
        received_.push_back(request);
    }
    const Response response = handler_(request);
    // Slept in steps of 10 ms so that stopping cuts a long delay short; 25 ms takes three steps.
    for (int waited = 0; waited < response.delayMs && !stopping_; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!response.raw.empty()) {
        SendAll(socket, response.raw.data(), response.raw.size());
    } else {
        const std::size_t length = response.hugeBytes ? response.hugeBytes : response.body.size();
        const std::string head = "HTTP/1.1 " + std::to_string(response.status) + " " + Reason(response.status) +
                                 "\r\nContent-Type: " + response.contentType +
                                 "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
        if (SendAll(socket, head.data(), head.size())) {
            if (response.hugeBytes) {
                const std::string chunk(64 * 1024, 'x');
                // The last chunk is cut to the announced length: 100000 bytes go out as 65536 and
                // 34464.
                for (std::size_t sent = 0; sent < response.hugeBytes && !stopping_; sent += chunk.size())
                    if (!SendAll(socket, chunk.data(), std::min(chunk.size(), response.hugeBytes - sent))) break;
            } else {
                SendAll(socket, response.body.data(), response.body.size());
            }
        }
    }
    shutdown(socket, SHUT_WR);
    close(socket);
}
