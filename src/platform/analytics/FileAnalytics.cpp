/*
 * Turns each reported event into one compact JSON object and appends it as a line to the events
 * file, which Initialize opens. The three event methods only build the object and hand it to
 * Append, the one place that writes. The remote values given to the constructor stay pending until
 * Initialize publishes them, so lookups made earlier get their fallback.
 */
#include "platform/analytics/FileAnalytics.h"

#include "platform/core/Log.h"
#include "platform/json/JsonFields.h"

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
    // Reached only by a value outside the enum; the event is then written with an empty name.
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

FileAnalytics::FileAnalytics(std::filesystem::path eventsFile, std::map<std::string, std::string> remoteConfig)
    : eventsPath_(std::move(eventsFile)), pendingConfig_(std::move(remoteConfig)) {}

void FileAnalytics::Initialize() {
    events_.open(eventsPath_, std::ios::app);
    if (!events_) Log::Error("Analytics: cannot write " + eventsPath_.string());
    // Like a real client, the remote values arrive once the client has started.
    config_ = pendingConfig_;
    // Values and flag are set before the two events fire, so a handler that reads the
    // configuration already gets the new values.
    configReady_ = true;
    initialized.Invoke(true);
    remoteConfigUpdated.Invoke();
}

void FileAnalytics::Append(const Json& event) {
    // A stream whose opening or writing failed stays failed, so every later event ends here too;
    // the flag keeps that to one log line.
    if (!events_) {
        if (!reportedWriteFailure_) Log::Error("Analytics: events are dropped, " + eventsPath_.string() + " is not open");
        reportedWriteFailure_ = true;
        return;
    }
    // Labels come from content and names; a stray byte must not throw.
    events_ << event.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    // Flushed per event, so a reader sees each line while the game still runs.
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
    // A key stored with an empty text returns that empty text, not the fallback.
    return it != config_.end() ? it->second : fallback;
}

std::string FileAnalytics::RemoteConfigJson() const { return nlohmann::ordered_json(config_).dump(); }

}  // namespace engine
