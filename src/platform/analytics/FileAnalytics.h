#pragma once
#include <filesystem>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

#include "platform/analytics/IAnalytics.h"

namespace engine {

/// The desktop's analytics: each event is appended as one JSON line to a file in the data
/// folder (so tests and people can read what the game reported); the remote
/// configuration is a set of text values from the settings file, announced when the
/// client starts. An unwritable event file logs once and drops events.
class FileAnalytics final : public IAnalytics {
public:
    FileAnalytics(std::filesystem::path eventsFile, std::map<std::string, std::string> remoteConfig);

    void Initialize() override;
    void ResourceEvent(FlowType flow, const std::string& currency, float amount, const std::string& itemType,
                       const std::string& itemId) override;
    void AdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement) override;
    void DesignEvent(const std::string& eventId) override;
    std::string RemoteConfig(const std::string& key, const std::string& fallback) const override;
    bool RemoteConfigReady() const override { return configReady_; }
    std::string RemoteConfigJson() const override;

private:
    void Append(const nlohmann::ordered_json& event);

    std::filesystem::path eventsPath_;
    std::ofstream events_;
    bool reportedWriteFailure_ = false;
    bool configReady_ = false;
    std::map<std::string, std::string> pendingConfig_;
    std::map<std::string, std::string> config_;
};

}  // namespace engine
