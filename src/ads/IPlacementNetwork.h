#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Component.h"

/// What a placement network reports for one placement: an error with its reason, or the
/// advert closed, with whether the reward was earned.
struct PlacementListener {
    std::function<void(const std::string& placementId, const std::string& reason)> onError;
    std::function<void(const std::string& placementId, bool rewarded)> onClosed;
};

/// The placement network's client, as the game uses it: configured once with the
/// application key, it prepares an advert per placement id, tells whether it has loaded,
/// shows it and reports the outcome to the listeners registered for that placement. It
/// also serves one standard banner at the bottom of the screen. A phone build implements
/// it over the network's library; the desktop has the house stand-in.
class IPlacementNetwork : public engine::Component {
public:
    /// The network's name in analytics events.
    virtual std::string NetworkName() const = 0;
    virtual void SetLogging(bool enabled) = 0;
    /// False when the key is refused; nothing loads until a configuration succeeds.
    virtual bool Configure(const std::string& applicationKey) = 0;
    virtual void Load(const std::string& placementId) = 0;
    virtual bool IsLoaded(const std::string& placementId) const = 0;
    /// Shows a loaded advert; one that is not loaded reports an error to the listeners.
    virtual void Show(const std::string& placementId) = 0;
    virtual void AddListener(const std::string& placementId, std::shared_ptr<PlacementListener> listener) = 0;
    virtual void RemoveListener(const std::string& placementId, const std::shared_ptr<PlacementListener>& listener) = 0;

    /// Creates the standard-size banner of `placementId` at the bottom; `onLoaded` runs once
    /// it has loaded. Returns its handle (never 0).
    virtual int CreateBanner(const std::string& placementId, std::function<void()> onLoaded) = 0;
    virtual void LoadBanner(int banner) = 0;
    virtual void ShowBanner(int banner) = 0;
    virtual void DestroyBanner(int banner) = 0;
};
