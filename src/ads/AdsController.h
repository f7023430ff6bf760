#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "ads/IPlacementNetwork.h"
#include "ads/IZoneNetwork.h"
#include "ads/TypeAds.h"
#include "core/Singleton.h"
#include "economy/currency/CurrencyNeeded.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}
class AdsUnit;

/// The one facade of the adverts: starts rewarded videos for ad buttons (AdsUnit) on the
/// network chosen by `typeAds`, shows and hides the bottom banner, and skips every advert
/// for a player who holds the ad-free amount `free`. It lives on a root object that
/// survives scene loads, with its network clients beside it.
///
/// One view runs at a time and completes at most once: a press while a view runs does
/// nothing; the unit's action runs only for the view's own reward report, and a failure,
/// an early close or a timeout ends the view without it. A view whose unit is gone by the
/// time its reward arrives grants nothing.
class AdsController : public Korvel::Helper::Singleton::Singleton<AdsController> {
public:
    /// The record `Result` accepts as JSON.
    struct ResultClass {
        bool done = false;
    };
    using CurrencyNeeded = Korvel::system::Currency::CurrencyNeeded;

    TypeAds typeAds = TypeAds::ZoneNetwork;
    std::string placementNetworkKey;
    /// The ad-free amount: while the balance of its currency covers it, adverts are skipped.
    CurrencyNeeded free;
    /// Banners stay blocked while the tutorial step is below this.
    int32_t showTutorial = 1;
    std::string bannerPlacement;
    std::string placementBannerId;
    /// Shown from a press until the advert opens or the view ends.
    engine::Ref<engine::GameObject> loading;
    std::string adsBanner;
    int placementBanner = 0;
    bool placementNetworkReady = false;
    /// The unit whose video is being shown.
    engine::Ref<AdsUnit> adsUnit;
    bool bannerReady = false;
    bool showingBanner = false;
    /// Real seconds a press waits for a placement advert to load before it gives up.
    float loadTimeout = 15;

    engine::Ref<IPlacementNetwork> placementNetwork;
    engine::Ref<IZoneNetwork> zoneNetwork;

    /// True while the player does not hold `free` (also without a controller).
    static bool ShowAds();
    /// Starts a rewarded video for `unit`; with `free` held the unit completes at once.
    void ShowVideo(AdsUnit& unit);
    /// Configures the placement network once (placement network only).
    void Init();
    void ShowBanner();
    void HideBanner();
    /// An outside report of a video's end as JSON (`ResultClass`): a non-empty text whose
    /// "done" is true completes the running view; the loading overlay is hidden always.
    void Result(const std::string& _result);
    /// A view is running (requested, loading or on screen).
    bool Viewing() const { return viewOpen_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void BeginView(AdsUnit& unit);
    void ShowPlacementVideo(const std::string& placementId);
    void ShowZoneVideo(const std::string& zoneId);
    void OpenPlacementVideo();
    /// Runs the view's unit when `view` is the running view; later reports are ignored.
    void Complete(uint64_t view);
    /// Ends `view` without a reward (logged with `why`); the unit stays armed.
    void EndView(uint64_t view, const std::string& why);
    void CloseView();
    void SetLoading(bool shown);
    void SendAdEvent(engine::IAnalytics::AdAction action, engine::IAnalytics::AdType type, const std::string& network,
                     const std::string& placement);

    uint64_t view_ = 0;
    bool viewOpen_ = false;
    bool waitingLoad_ = false;
    double waitStarted_ = 0;
    std::string waitingPlacement_;
    std::shared_ptr<PlacementListener> listener_;
};
