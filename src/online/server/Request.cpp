#include "online/server/Request.h"

#include "platform/core/Log.h"

namespace Korvel::Tool::Request {

engine::Routine Request::Run(std::string method, std::string url, std::string body, std::string authorization) {
    result.clear();
    reply = {};
    if (!http_) {
        reply.error = "no network client";
        co_return;
    }
    engine::HttpRequest request{method, url, {{"Content-Type", "application/json"}}, std::move(body)};
    if (!authorization.empty()) request.headers.emplace_back("Authorization", std::move(authorization));
    auto call = http_->Send(std::move(request));
    while (!call->Done()) co_await engine::NextFrame{};
    reply = call->Reply();
    result = reply.body;
    // Replies may carry the access token: only their size is logged.
    const auto query = url.find('?');
    const std::string where = query == std::string::npos ? url : url.substr(0, query);
    if (reply.Arrived())
        engine::Log::Info(method + " " + where + ": " + std::to_string(reply.status) + ", " +
                          std::to_string(result.size()) + " bytes");
    else
        // Offline is a normal state of a phone game: not a warning.
        engine::Log::Info(method + " " + where + ": " + reply.error);
}

}  // namespace Korvel::Tool::Request
