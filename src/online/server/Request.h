#pragma once
#include <string>

#include "platform/core/Routine.h"
#include "platform/net/HttpClient.h"

/// The backend's request classes: each Send is a routine the caller awaits
/// (`co_await get.Send(...)`), after which `result` holds the reply text, empty when
/// none came. They do not judge the status: the caller decides from the content. Every
/// request carries "Content-Type: application/json" and, when given, "Authorization".
namespace Korvel::Tool::Request {

class Request {
public:
    std::string result;
    /// The whole reply, for callers that want its status or error.
    engine::HttpReply reply;

protected:
    explicit Request(engine::HttpClient* http) : http_(http) {}
    engine::Routine Run(std::string method, std::string url, std::string body, std::string authorization);

private:
    engine::HttpClient* http_;
};

class Get : public Request {
public:
    explicit Get(engine::HttpClient* http) : Request(http) {}
    engine::Routine Send(std::string _url, std::string _authorization) {
        return Run("GET", std::move(_url), {}, std::move(_authorization));
    }
};

/// The body is the UTF-8 bytes of `_form`, sent as they stand.
class Put : public Request {
public:
    explicit Put(engine::HttpClient* http) : Request(http) {}
    engine::Routine Send(std::string _url, std::string _form, std::string _authorization) {
        return Run("PUT", std::move(_url), std::move(_form), std::move(_authorization));
    }
};

class Post : public Request {
public:
    explicit Post(engine::HttpClient* http) : Request(http) {}
    engine::Routine Send(std::string _url, std::string _form, std::string _authorization) {
        return Run("POST", std::move(_url), std::move(_form), std::move(_authorization));
    }
};

}  // namespace Korvel::Tool::Request
