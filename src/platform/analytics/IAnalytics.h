#pragma once
#include <string>

#include "platform/core/Event.h"

namespace engine {

/// The analytics client the game reports to. A phone build sends to a service; the
/// desktop build writes lines to a file (FileAnalytics). Everything is fire-and-forget:
/// no call fails or blocks.
class IAnalytics {
public:
    enum class FlowType { Source, Sink };
    enum class AdAction { Show, Clicked, RewardReceived, FailedShow };
    enum class AdType { RewardedVideo, Interstitial, Banner };

    virtual ~IAnalytics() = default;

    /// Starts the client; `initialized` fires once with whether it worked.
    virtual void Initialize() = 0;
    virtual void ResourceEvent(FlowType flow, const std::string& currency, float amount, const std::string& itemType,
                               const std::string& itemId) = 0;
    virtual void AdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement) = 0;
    virtual void DesignEvent(const std::string& eventId) = 0;
    /// A remote-configuration value, or `fallback` while none is known.
    virtual std::string RemoteConfig(const std::string& key, const std::string& fallback) const = 0;
    virtual bool RemoteConfigReady() const = 0;
    /// Every known remote-configuration value as one JSON object (for the log).
    virtual std::string RemoteConfigJson() const { return "{}"; }

    Event<bool> initialized;
    /// Fires when new remote-configuration values have arrived.
    Event<> remoteConfigUpdated;
};

}  // namespace engine
