#pragma once
#include <map>
#include <set>
#include <string>

#include "ads/IZoneNetwork.h"
#include "ads/house/HouseAdBehaviour.h"
#include "platform/core/Ref.h"

class HouseAdvert;
class HouseBannerStrip;

/// The desktop's zone network: requests answer after the load delay with an ad id (or
/// fail with no fill, or without a network); a rewarded ad id plays the house advert once,
/// a banner ad id shows the house strip, a native ad id fills the billboard's elements
/// with the game's own promotion.
class HouseZoneNetwork final : public IZoneNetwork {
public:
    HouseAdBehaviour behaviour;
    engine::Ref<HouseAdvert> advert;
    engine::Ref<HouseBannerStrip> strip;

    std::string NetworkName() const override { return "HouseZone"; }
    void RequestRewarded(const std::string& zoneId, Success onSuccess, Failure onFailure) override;
    void ShowRewarded(const std::string& adId, ZoneAdCallbacks callbacks) override;
    void RequestBanner(const std::string& zoneId, int width, int height, Success onSuccess,
                       Failure onFailure) override;
    void ShowBanner(const std::string& adId, ZoneAdCallbacks callbacks) override;
    void DestroyBanner(const std::string& adId) override;
    void RequestNative(const std::string& zoneId, Success onSuccess, Failure onFailure) override;
    void ShowNative(const std::string& adId, const NativeAdView& view, ZoneAdCallbacks callbacks) override;
    void DestroyNative(const std::string& adId) override;

private:
    /// Answers with a new ad id of `kind` kept in `issued`, or the failure.
    void Request(const std::string& kind, Success onSuccess, Failure onFailure);

    int nextAd_ = 1;
    std::set<std::string> issued_;
    std::string shownBanner_;
    std::map<std::string, NativeAdView> natives_;
};
