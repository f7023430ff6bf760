/*
 * Simulates a placement-based advert network with the house advert and strip. Configure must
 * accept a key before Load does any work; Load asks AnswerRequest for a delayed answer and records
 * it in loads_, and Show uses up that record and plays the advert. Results go to the listeners
 * registered for the placement. Banners take a separate path through integer handles, with a
 * single strip standing in for whichever banner was shown last.
 */
#include "ads/house/HousePlacementNetwork.h"

#include <algorithm>

#include "ads/AdGuid.h"
#include "ads/house/HouseAdvert.h"
#include "ads/house/HouseBannerStrip.h"
#include "platform/core/Log.h"

using Outcome = HouseAdBehaviour::Outcome;

void HousePlacementNetwork::Log(const std::string& line) const {
    if (logging_) engine::Log::Info("HousePlacement: " + line);
}

bool HousePlacementNetwork::Configure(const std::string& applicationKey) {
    // A later call with a refused key switches the network off again for new loads; placements
    // already loaded stay in loads_ and can still be shown.
    configured_ = IsAdGuid(applicationKey);
    Log(configured_ ? "configured" : "refused the application key");
    return configured_;
}

void HousePlacementNetwork::Load(const std::string& placementId) {
    if (!configured_) return ReportError(placementId, "not configured");
    // A placement has three states here: no entry means not requested, false means loading, true
    // means ready. Repeated calls while an entry exists start no second request.
    if (loads_.count(placementId)) return;  // loading or loaded already
    loads_[placementId] = false;
    // The answer arrives after the delay, when this component may be gone, so the callbacks hold a
    // Ref and test it first.
    engine::Ref<HousePlacementNetwork> self(this);
    AnswerRequest(
        *this, behaviour, [self, placementId] { if (self) self->loads_[placementId] = true; },
        [self, placementId](Outcome outcome, const std::string& reason) {
            if (!self) return;
            // Without a network nothing ever loads and nothing is reported: the caller waits.
            if (outcome == Outcome::Offline) return self->Log(placementId + " waits for a network");
            // Removing the entry lets the placement be loaded again, even by a listener reacting
            // to the error reported next. In the offline case above the entry stays false, so
            // further Load calls do nothing.
            self->loads_.erase(placementId);
            self->ReportError(placementId, reason);
        });
}

bool HousePlacementNetwork::IsLoaded(const std::string& placementId) const {
    auto it = loads_.find(placementId);
    return it != loads_.end() && it->second;
}

void HousePlacementNetwork::Show(const std::string& placementId) {
    if (!IsLoaded(placementId) || !advert) return ReportError(placementId, "not loaded");
    // This comes before Play because Play can refuse and report at once; a listener that answers
    // by calling Load needs the old entry gone.
    loads_.erase(placementId);  // one show per load
    engine::Ref<HousePlacementNetwork> self(this);
    advert->Play(behaviour.videoSeconds, behaviour.failAfter,
                 [self, placementId](HouseAdvert::Outcome outcome, const std::string& reason) {
                     if (!self) return;
                     // A failure reaches the listeners as an error with no closed report. The
                     // other two outcomes are both reported as closed, and just Completed carries
                     // the reward.
                     if (outcome == HouseAdvert::Outcome::Failed)
                         self->ReportError(placementId, reason);
                     else
                         self->ReportClosed(placementId, outcome == HouseAdvert::Outcome::Completed);
                 });
}

void HousePlacementNetwork::AddListener(const std::string& placementId, std::shared_ptr<PlacementListener> listener) {
    // Adding the same listener twice makes it hear every report twice; RemoveListener takes out
    // all its entries in one call.
    if (listener) listeners_[placementId].push_back(std::move(listener));
}

void HousePlacementNetwork::RemoveListener(const std::string& placementId,
                                           const std::shared_ptr<PlacementListener>& listener) {
    auto it = listeners_.find(placementId);
    if (it == listeners_.end()) return;
    std::erase(it->second, listener);
    if (it->second.empty()) listeners_.erase(it);
}

std::vector<std::shared_ptr<PlacementListener>> HousePlacementNetwork::ListenersOf(const std::string& placementId) const {
    auto it = listeners_.find(placementId);
    // Returned by value: the copied shared pointers also keep a listener alive through a report in
    // which it is removed. Such a listener still hears that report.
    return it == listeners_.end() ? std::vector<std::shared_ptr<PlacementListener>>{} : it->second;
}

// Listeners may remove themselves while they hear a report, so each hears it from a copy.
void HousePlacementNetwork::ReportError(const std::string& placementId, const std::string& reason) {
    Log(placementId + ": " + reason);
    for (const auto& listener : ListenersOf(placementId))
        if (listener->onError) listener->onError(placementId, reason);
}

void HousePlacementNetwork::ReportClosed(const std::string& placementId, bool rewarded) {
    Log(placementId + (rewarded ? ": closed, rewarded" : ": closed, not rewarded"));
    for (const auto& listener : ListenersOf(placementId))
        if (listener->onClosed) listener->onClosed(placementId, rewarded);
}

int HousePlacementNetwork::CreateBanner(const std::string& placementId, std::function<void()> onLoaded) {
    // Handles start at 1, which leaves 0 free to mean that no banner is shown.
    const int handle = nextBanner_++;
    banners_[handle] = {placementId, std::move(onLoaded)};
    return handle;
}

void HousePlacementNetwork::LoadBanner(int banner) {
    if (!banners_.count(banner) || !configured_) return Log("no banner to load");
    engine::Ref<HousePlacementNetwork> self(this);
    AnswerRequest(
        *this, behaviour,
        [self, banner] {
            if (!self) return;
            // The banner is looked up again because it may have been destroyed during the load
            // delay; its callback is then skipped.
            auto it = self->banners_.find(banner);
            if (it != self->banners_.end() && it->second.onLoaded) it->second.onLoaded();
        },
        [self](Outcome, const std::string& reason) { if (self) self->Log("banner: " + reason); });
}

void HousePlacementNetwork::ShowBanner(int banner) {
    if (!banners_.count(banner) || !strip) return;
    // A later banner takes over the strip. With 1 shown and then 2, destroying 1 leaves the strip
    // up, and destroying 2 hides it.
    shownBanner_ = banner;
    strip->onClick = [self = engine::Ref<HousePlacementNetwork>(this)] { if (self) self->Log("banner click"); };
    strip->Show();
}

void HousePlacementNetwork::DestroyBanner(int banner) {
    banners_.erase(banner);
    if (banner != shownBanner_) return;
    shownBanner_ = 0;
    if (strip) strip->Hide();
}
