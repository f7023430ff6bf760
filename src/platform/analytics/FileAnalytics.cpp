#include "platform/analytics/FileAnalytics.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/json/JsonFields.h"
#include "platform/json/JsonParse.h"

namespace engine {
namespace {

const char* Name(IAnalytics::FlowType f) { return f == IAnalytics::FlowType::Source ? "source" : "sink"; }
const char* Name(IAnalytics::AdAction a) {
    switch (a) {
        case IAnalytics::AdAction::Show: return "Show";
        case IAnalytics::AdAction::Clicked: return "Clicked";
        case IAnalytics::AdAction::RewardReceived: return "RewardReceived";
        case IAnalytics::AdAction::FailedShow: return "FailedShow";
    }
    return "";
}
const char* Name(IAnalytics::AdType t) {
    switch (t) {
        case IAnalytics::AdType::RewardedVideo: return "RewardedVideo";
        case IAnalytics::AdType::Interstitial: return "Interstitial";
        case IAnalytics::AdType::Banner: return "Banner";
    }
    return "";
}

}  // namespace

FileAnalytics::FileAnalytics(std::filesystem::path eventsFile, std::filesystem::path remoteConfigFile)
    : eventsPath_(std::move(eventsFile)), configPath_(std::move(remoteConfigFile)) {}

void FileAnalytics::Initialize() {
    events_.open(eventsPath_, std::ios::app);
    if (!events_) Log::Error("Analytics: cannot write " + eventsPath_.string());
    config_.clear();
    if (!configPath_.empty() && std::filesystem::exists(configPath_)) {
        std::ifstream in(configPath_);
        std::stringstream text;
        text << in.rdbuf();
        JsonParseResult parsed = ParseJson(text.str(), {.maxBytes = 1u << 20, .maxDepth = 4});
        if (!parsed || !parsed.value->is_object()) {
            Log::Error("Analytics: remote configuration " + configPath_.string() + " is not a JSON object" +
                       (parsed ? "" : ": " + parsed.error));
        } else {
            for (const auto& [key, value] : parsed.value->items())
                config_[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    }
    configReady_ = true;
    initialized.Invoke(true);
    remoteConfigUpdated.Invoke();
}

void FileAnalytics::Append(const Json& event) {
    if (!events_) {
        if (!reportedWriteFailure_) Log::Error("Analytics: events are dropped, " + eventsPath_.string() + " is not open");
        reportedWriteFailure_ = true;
        return;
    }
    // Labels come from content and names; a stray byte must not throw.
    events_ << event.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    events_.flush();
}

void FileAnalytics::ResourceEvent(FlowType flow, const std::string& currency, float amount, const std::string& itemType,
                                  const std::string& itemId) {
    Append(Json{{"event", "resource"}, {"flow", Name(flow)}, {"currency", currency}, {"amount", amount},
                {"itemType", itemType}, {"itemId", itemId}});
}

void FileAnalytics::AdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement) {
    Append(Json{{"event", "ad"}, {"action", Name(action)}, {"type", Name(type)}, {"network", network},
                {"placement", placement}});
}

void FileAnalytics::DesignEvent(const std::string& eventId) { Append(Json{{"event", "design"}, {"id", eventId}}); }

std::string FileAnalytics::RemoteConfig(const std::string& key, const std::string& fallback) const {
    auto it = config_.find(key);
    return it != config_.end() ? it->second : fallback;
}

}  // namespace engine
