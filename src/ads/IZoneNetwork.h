#pragma once
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

/// What a zone network reports while it shows an ad id; every member may be empty.
struct ZoneAdCallbacks {
    std::function<void()> impression;
    std::function<void()> click;
    /// Closed; `completed` tells whether it was watched to the end.
    std::function<void(bool completed)> close;
    std::function<void(const std::string& message)> failure;
    /// A rewarded advert earned its reward (before its close).
    std::function<void()> reward;
};

/// The elements a native advert is drawn into, found on the billboard by their names.
struct NativeAdView {
    engine::Ref<engine::GameObject> advertiser;  ///< a text
    engine::Ref<engine::GameObject> banner;      ///< an image
    engine::Ref<engine::GameObject> description; ///< a text
    engine::Ref<engine::GameObject> icon;        ///< an image
    engine::Ref<engine::GameObject> title;       ///< a text
    engine::Ref<engine::GameObject> adChoices;   ///< an image
    engine::Ref<engine::GameObject> cta;         ///< a button with a text
};

/// The zone (mediation) network's client: requests an advert per zone id and hands back an
/// ad id, which it then shows: rewarded full-screen adverts, 320 x 50 banners at the bottom
/// of the screen, and native adverts drawn into the game's own elements. A phone build
/// implements it over the network's library; the desktop has the house stand-in.
class IZoneNetwork : public engine::Component {
public:
    using Success = std::function<void(const std::string& adId)>;
    using Failure = std::function<void(const std::string& message)>;

    /// The network's name in analytics events.
    virtual std::string NetworkName() const = 0;
    virtual void RequestRewarded(const std::string& zoneId, Success onSuccess, Failure onFailure) = 0;
    virtual void ShowRewarded(const std::string& adId, ZoneAdCallbacks callbacks) = 0;
    virtual void RequestBanner(const std::string& zoneId, int width, int height, Success onSuccess,
                               Failure onFailure) = 0;
    /// At the bottom of the screen.
    virtual void ShowBanner(const std::string& adId, ZoneAdCallbacks callbacks) = 0;
    virtual void DestroyBanner(const std::string& adId) = 0;
    virtual void RequestNative(const std::string& zoneId, Success onSuccess, Failure onFailure) = 0;
    virtual void ShowNative(const std::string& adId, const NativeAdView& view, ZoneAdCallbacks callbacks) = 0;
    virtual void DestroyNative(const std::string& adId) = 0;
};
