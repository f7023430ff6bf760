/*
 * Runs rewarded videos and the banner over one of two ad networks, picked by typeAds. A press
 * opens a view under a new number in view_, and the network callbacks of that view carry the
 * number, so Complete and EndView can drop a report whose view is over. Both finish through
 * CloseView, which clears the shared view state before a reward is paid. Placement videos are
 * loaded and then polled by Update; zone videos move on from one callback to the next. Banners
 * keep their own state and leave the running view alone.
 */
#include "ads/AdsController.h"

#include "core/GameEvents.h"
#include "ads/AdGuid.h"
#include "ads/AdsUnit.h"
#include "frame/TutorialManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/json/JsonFields.h"
#include "platform/json/JsonParse.h"

namespace {

using Action = engine::IAnalytics::AdAction;
using Type = engine::IAnalytics::AdType;

// The banner size the zone network is asked for (points).
constexpr int kBannerWidth = 320;
constexpr int kBannerHeight = 50;

}  // namespace

bool AdsController::ShowAds() {
    AdsController* controller = Instance();
    return !controller || !controller->free.Available();
}

void AdsController::Awake() {
    scene().DontDestroyOnLoad(gameObject());
}

void AdsController::Start() { SetLoading(false); }

void AdsController::Init() {
    // The ready flag makes repeated calls cheap, so both the video and the banner path call this
    // before using the network. A refused key leaves the flag false, and the next call tries
    // again.
    if (typeAds != TypeAds::PlacementNetwork || placementNetworkReady || !placementNetwork) return;
    if (!CheckAdGuid("placementNetworkKey", placementNetworkKey)) return;
    placementNetwork->SetLogging(true);
    placementNetworkReady = placementNetwork->Configure(placementNetworkKey);
    if (!placementNetworkReady) engine::Log::Error("placement: the network refused its application key");
}

// ---- rewarded videos ------------------------------------------------------------------

void AdsController::ShowVideo(AdsUnit& unit) {
    // This check has to come before adsUnit is assigned: a second press would otherwise replace
    // the unit that the running view is going to pay.
    if (viewOpen_) {
        engine::Log::Info("Ads: a video is already running; " + unit.name() + " waits");
        return;
    }
    adsUnit = unit;
    // The empty report makes Result hide the loading overlay and nothing else. No view opens on
    // this path, so view_ keeps its number and Complete, with its AdvertWatched event, is not
    // involved.
    if (!ShowAds()) {
        // The ad-free player gets the action without a video.
        Result("");
        adsUnit.Reset();
        unit.Success();
        return;
    }
    // Must run before the network calls, because they copy view_ into their callbacks.
    BeginView(unit);
    if (typeAds == TypeAds::PlacementNetwork)
        ShowPlacementVideo(unit.placementUnitId);
    else
        ShowZoneVideo(unit.zoneUnitId);
}

void AdsController::BeginView(AdsUnit& unit) {
    // A new number cuts off reports from earlier views. If view 4 timed out and this press makes
    // view_ 5, a late reward for 4 fails the comparison in Complete and pays nothing.
    ++view_;
    viewOpen_ = true;
    adsUnit = unit;
    SetLoading(true);
}

void AdsController::ShowPlacementVideo(const std::string& placementId) {
    const uint64_t view = view_;
    Init();
    // Failures leave through EndView, not a bare return: viewOpen_ is already true, and left that
    // way it would block later presses and keep the overlay up.
    if (!placementNetworkReady) return EndView(view, "placement: the network is not configured");
    if (!CheckAdGuid("placementUnitId", placementId)) return EndView(view, "placement: no valid placement id");
    placementNetwork->Load(placementId);
    // A listener per view: reports meant for an earlier press cannot complete this one.
    engine::Ref<AdsController> self(this);
    listener_ = std::make_shared<PlacementListener>();
    listener_->onError = [self, view](const std::string& caller, const std::string& reason) {
        if (self) self->EndView(view, "placement: " + caller + " _ " + reason);
    };
    // A normal close and an early one arrive through the same report; the rewarded flag alone
    // decides between paying the unit and ending the view.
    listener_->onClosed = [self, view](const std::string&, bool rewarded) {
        if (!self) return;
        if (rewarded)
            self->Complete(view);
        else
            self->EndView(view, "placement: closed before the reward");
    };
    placementNetwork->AddListener(placementId, listener_);
    engine::Log::Info("Load Ads");
    // Kept for the whole view: OpenPlacementVideo shows this id, and CloseView needs it to remove
    // the listener.
    waitingPlacement_ = placementId;
    waitingLoad_ = true;
    waitStarted_ = time().unscaledTime;
    // Loaded already: shown now; otherwise as soon as it loads, while the press waits.
    if (placementNetwork->IsLoaded(placementId)) OpenPlacementVideo();
}

void AdsController::OpenPlacementVideo() {
    // Cleared first so that Update neither opens the video again on the next frame nor applies the
    // load timeout to a video already on screen.
    waitingLoad_ = false;
    engine::Log::Info("Show Ads");
    SetLoading(false);
    SendAdEvent(Action::Show, Type::RewardedVideo, placementNetwork->NetworkName(), waitingPlacement_);
    placementNetwork->Show(waitingPlacement_);
}

void AdsController::Update() {
    if (!viewOpen_ || !waitingLoad_) return;
    if (!placementNetwork) return EndView(view_, "placement: the network is gone");
    // Loading is tested before the timeout, so an advert that becomes ready on the last frame is
    // still shown. With waitStarted_ at 100 and loadTimeout at 15, the view ends on the first
    // frame at 115 or later that finds nothing loaded.
    if (placementNetwork->IsLoaded(waitingPlacement_))
        OpenPlacementVideo();
    else if (time().unscaledTime - waitStarted_ >= loadTimeout)
        EndView(view_, "placement: " + waitingPlacement_ + " _ not loaded in time");
}

void AdsController::ShowZoneVideo(const std::string& zoneId) {
    const uint64_t view = view_;
    if (!zoneNetwork) return EndView(view, "zone: no network");
    if (!CheckAdGuid("zoneUnitId", zoneId)) return EndView(view, "zone: no valid zone id");
    engine::Ref<AdsController> self(this);
    auto shown = [self, view, zoneId](const std::string& adId) {
        // The request may be answered after its view has ended or another has begun; the advert is
        // then not shown.
        if (!self || !self->viewOpen_ || self->view_ != view || !self->zoneNetwork) return;
        ZoneAdCallbacks callbacks;
        callbacks.impression = [] { engine::Log::Info("zone: impression"); };
        callbacks.click = [] { engine::Log::Info("zone: click"); };
        // The completed flag is only logged; for a zone video the reward callback is what pays.
        // After a reward, Complete has already closed the view and this EndView does nothing,
        // while a close that comes first ends the view unpaid.
        callbacks.close = [self, view](bool completed) {
            engine::Log::Info(std::string("zone: close ") + (completed ? "completed" : "not completed"));
            if (self) self->EndView(view, "zone: closed without a reward");
        };
        callbacks.failure = [self, view](const std::string& message) {
            if (self) self->EndView(view, "zone: " + message);
        };
        callbacks.reward = [self, view, zoneId] {
            if (!self) return;
            if (self->zoneNetwork)
                self->SendAdEvent(Action::RewardReceived, Type::RewardedVideo, self->zoneNetwork->NetworkName(), zoneId);
            self->Complete(view);
        };
        self->SetLoading(false);
        self->zoneNetwork->ShowRewarded(adId, std::move(callbacks));
        self->SendAdEvent(Action::Show, Type::RewardedVideo, self->zoneNetwork->NetworkName(), zoneId);
    };
    auto failed = [self, view](const std::string& message) {
        if (self) self->EndView(view, "zone: request failed: " + message);
    };
    zoneNetwork->RequestRewarded(zoneId, std::move(shown), std::move(failed));
}

void AdsController::Complete(uint64_t view) {
    if (!viewOpen_ || view != view_) return;
    // Copied because CloseView resets adsUnit. Closing before Success means a repeated reward
    // finds no open view, and the unit's action may start a new video.
    engine::Ref<AdsUnit> unit = adsUnit;
    CloseView();
    if (!unit) {
        engine::Log::Warning("Ads: the unit of this view is gone; nothing is granted");
        return;
    }
    Korvel::GameEvents::Report(scene(), Korvel::GameEvent::AdvertWatched);
    unit->Success();
}

void AdsController::EndView(uint64_t view, const std::string& why) {
    if (!viewOpen_ || view != view_) return;
    engine::Log::Info(why);
    CloseView();
}

// Leaves view_ as it is: the cleared viewOpen_ turns away further reports until BeginView raises
// the number. A zone view has no listener_, so there is nothing to remove for it.
void AdsController::CloseView() {
    viewOpen_ = false;
    waitingLoad_ = false;
    if (listener_ && placementNetwork) placementNetwork->RemoveListener(waitingPlacement_, listener_);
    listener_.reset();
    adsUnit.Reset();
    SetLoading(false);
}

void AdsController::Result(const std::string& _result) {
    SetLoading(false);
    if (_result.empty()) return;
    engine::JsonParseResult parsed = engine::ParseJson(_result);
    ResultClass result;
    // A missing "done" is accepted and leaves result.done false, so {} changes nothing, while
    // {"done":true} completes the view. A "done" that cannot be read as the field is logged as an
    // error.
    if (!parsed || !parsed.value->is_object() || (engine::FindMember(*parsed.value, "done") &&
                                            !engine::ReadField(*parsed.value, "done", result.done))) {
        engine::Log::Error("Ads: Result is not a video report: " + _result);
        return;
    }
    // The report names no view, so it counts for whichever one is running; with none open,
    // Complete returns at once.
    if (result.done) Complete(view_);
}

// ---- banners ----------------------------------------------------------------------------

void AdsController::ShowBanner() {
    TutorialManager* tutorial = TutorialManager::Instance();
    // Without a tutorial manager the step counts as 0, which is below the default showTutorial of
    // 1, so banners stay blocked.
    const int step = tutorial ? static_cast<int>(tutorial->state) : 0;
    if (step < showTutorial || !ShowAds()) {
        engine::Log::Info("Tuturial block ads");
        return;
    }
    if (showingBanner) return;
    // Set before the request goes out, so another call while the answer is pending does not ask
    // for a second banner. The callbacks also read it to learn whether the banner is still wanted.
    showingBanner = true;
    engine::Log::Info("Show Ads");
    engine::Ref<AdsController> self(this);
    if (typeAds == TypeAds::ZoneNetwork) {
        if (!zoneNetwork || !CheckAdGuid("bannerPlacement", bannerPlacement)) return;
        const std::string zoneId = bannerPlacement;
        zoneNetwork->RequestBanner(
            zoneId, kBannerWidth, kBannerHeight,
            [self, zoneId](const std::string& adId) {
                // A HideBanner that came first wins: the late banner is dropped.
                if (!self || !self->zoneNetwork) return;
                if (!self->showingBanner) return self->zoneNetwork->DestroyBanner(adId);
                // HideBanner needs this id to destroy the banner.
                self->adsBanner = adId;
                ZoneAdCallbacks callbacks;
                callbacks.impression = [] { engine::Log::Info("zone: banner impression"); };
                callbacks.click = [] { engine::Log::Info("zone: banner click"); };
                callbacks.failure = [](const std::string& m) { engine::Log::Info("zone: banner failed: " + m); };
                self->zoneNetwork->ShowBanner(adId, std::move(callbacks));
                self->SendAdEvent(Action::Show, Type::Banner, self->zoneNetwork->NetworkName(), zoneId);
            },
            [](const std::string& message) { engine::Log::Info("zone: banner request failed: " + message); });
        return;
    }
    if (!placementNetwork || !CheckAdGuid("placementBannerId", placementBannerId)) return;
    Init();
    if (!placementNetworkReady) return;
    // The loaded callback reads placementBanner, which gets its value only when CreateBanner
    // returns. LoadBanner therefore has to follow the assignment.
    placementBanner = placementNetwork->CreateBanner(placementBannerId, [self] {
        if (!self || !self->placementNetwork || !self->showingBanner) return;
        self->bannerReady = true;
        engine::Log::Info("Banner Loaded");
        self->placementNetwork->ShowBanner(self->placementBanner);
    });
    placementNetwork->LoadBanner(placementBanner);
}

void AdsController::HideBanner() {
    engine::Log::Info("Hide Banner " + adsBanner);
    // Both networks are cleared whatever typeAds says. An empty adsBanner can mean that a zone
    // request is still pending; clearing showingBanner below makes its callback destroy the banner
    // on arrival.
    if (zoneNetwork && !adsBanner.empty()) zoneNetwork->DestroyBanner(adsBanner);
    adsBanner.clear();
    // The placement banner goes too: left up, it would outlive every page change.
    if (placementNetwork && placementBanner != 0) placementNetwork->DestroyBanner(placementBanner);
    placementBanner = 0;
    bannerReady = false;
    showingBanner = false;
}

// ---- helpers ------------------------------------------------------------------------------

void AdsController::SetLoading(bool shown) {
    if (loading) loading->SetActive(shown);
}

void AdsController::SendAdEvent(Action action, Type type, const std::string& network, const std::string& placement) {
    // Analytics is optional: in a scene without the service the event is dropped.
    if (auto* analytics = scene().Service<engine::IAnalytics>()) analytics->AdEvent(action, type, network, placement);
}
