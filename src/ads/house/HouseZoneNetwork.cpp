/*
 * Simulates a zone-based advert network in which a request yields an ad id and the id is then
 * shown. All three request kinds go through Request, which stores the new id in issued_; the show
 * methods refuse an id that is not there. Rewarded ids play the house advert, banner ids use the
 * shared strip, and native ids fill elements that the caller supplies. Results travel through the
 * callbacks given with each call, and the destroy methods undo what a banner or native show set
 * up.
 */
#include "ads/house/HouseZoneNetwork.h"

#include "ads/house/HouseAdContent.h"
#include "ads/house/HouseAdvert.h"
#include "ads/house/HouseBannerStrip.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {

void SetText(const engine::Ref<engine::GameObject>& element, const std::string& text) {
    if (!element) return;
    auto* label = element->GetComponent<engine::Text>();
    // The text may sit on the element itself or, as on a button, on a child named "Text"; the
    // element's own one is preferred.
    if (!label)
        if (engine::GameObject* child = element->Find("Text")) label = child->GetComponent<engine::Text>();
    if (label) label->SetText(text);
}

void SetSprite(const engine::Ref<engine::GameObject>& element, const engine::Sprite& sprite) {
    if (!element) return;
    if (auto* image = element->GetComponent<engine::UiImage>()) image->sprite = sprite;
}

// Every element is a touch area; a touch is the advert's click.
void OnTouch(const engine::Ref<engine::GameObject>& element, const std::function<void()>& click) {
    if (!element) return;
    if (auto* touch = element->GetComponent<engine::Button>()) {
        // Old handlers go first, so showing a second ad on the same elements does not stack
        // clicks. With an empty click this is all that happens, which is how DestroyNative
        // disconnects an element.
        touch->onClick.Clear();
        if (click) touch->onClick.Add([click] { click(); });
    }
}

template <class F>
void ForEachElement(const NativeAdView& view, F&& f) {
    // Goes through pointers so the view's references are visited without copying them. An element
    // added to NativeAdView needs an entry here to receive clicks and to be cleaned up.
    for (const auto* element :
         {&view.advertiser, &view.banner, &view.description, &view.icon, &view.title, &view.adChoices, &view.cta})
        f(*element);
}

}  // namespace

void HouseZoneNetwork::Request(const std::string& kind, Success onSuccess, Failure onFailure) {
    // One counter serves every kind, so ids stay distinct: "house-rewarded-1" may be followed by
    // "house-banner-2". The number is used up even if the request fails.
    const std::string adId = "house-" + kind + "-" + std::to_string(nextAd_++);
    engine::Ref<HouseZoneNetwork> self(this);
    AnswerRequest(
        *this, behaviour,
        [self, adId, onSuccess = std::move(onSuccess)] {
            if (!self) return;
            // Recorded before the callback runs, so the caller can show the ad from inside
            // onSuccess.
            self->issued_.insert(adId);
            if (onSuccess) onSuccess(adId);
        },
        [onFailure = std::move(onFailure)](HouseAdBehaviour::Outcome, const std::string& reason) {
            if (onFailure) onFailure(reason);
        });
}

void HouseZoneNetwork::RequestRewarded(const std::string&, Success onSuccess, Failure onFailure) {
    Request("rewarded", std::move(onSuccess), std::move(onFailure));
}

// The id is erased before the advert is checked, so it is spent even when there is no advert to
// play it. A failed video ends in failure alone, with neither reward nor close.
void HouseZoneNetwork::ShowRewarded(const std::string& adId, ZoneAdCallbacks callbacks) {
    // An ad id shows once.
    if (!issued_.erase(adId) || !advert) {
        if (callbacks.failure) callbacks.failure("ad id " + adId + " cannot be shown");
        return;
    }
    if (callbacks.impression) callbacks.impression();
    advert->Play(behaviour.videoSeconds, behaviour.failAfter,
                 [callbacks](HouseAdvert::Outcome outcome, const std::string& reason) {
                     switch (outcome) {
                         case HouseAdvert::Outcome::Completed:
                             // The reward comes before the close, so a caller that tears down its
                             // state on close has already been granted it.
                             if (callbacks.reward) callbacks.reward();
                             if (callbacks.close) callbacks.close(true);
                             break;
                         case HouseAdvert::Outcome::ClosedEarly:
                             if (callbacks.close) callbacks.close(false);
                             break;
                         case HouseAdvert::Outcome::Failed:
                             if (callbacks.failure) callbacks.failure(reason);
                             break;
                     }
                 });
}

void HouseZoneNetwork::RequestBanner(const std::string&, int, int, Success onSuccess, Failure onFailure) {
    Request("banner", std::move(onSuccess), std::move(onFailure));
}

void HouseZoneNetwork::ShowBanner(const std::string& adId, ZoneAdCallbacks callbacks) {
    // Unlike a rewarded id, a banner id is looked up and not erased, so it can be shown again
    // until DestroyBanner removes it.
    if (!issued_.count(adId) || !strip) {
        if (callbacks.failure) callbacks.failure("ad id " + adId + " cannot be shown");
        return;
    }
    shownBanner_ = adId;
    // Replaces the handler of the banner shown before, since the strip holds one at a time.
    strip->onClick = callbacks.click;
    strip->Show();
    if (callbacks.impression) callbacks.impression();
}

void HouseZoneNetwork::DestroyBanner(const std::string& adId) {
    issued_.erase(adId);
    // An id that was issued but is not on the strip is just forgotten; the strip stays with the
    // banner that took it over.
    if (adId != shownBanner_) return;
    shownBanner_.clear();
    if (strip) {
        // Releases the caller's click callback along with whatever it captured.
        strip->onClick = nullptr;
        strip->Hide();
    }
}

void HouseZoneNetwork::RequestNative(const std::string&, Success onSuccess, Failure onFailure) {
    Request("native", std::move(onSuccess), std::move(onFailure));
}

void HouseZoneNetwork::ShowNative(const std::string& adId, const NativeAdView& view, ZoneAdCallbacks callbacks) {
    if (!issued_.count(adId)) {
        if (callbacks.failure) callbacks.failure("ad id " + adId + " cannot be shown");
        return;
    }
    // The view is kept because DestroyNative receives just the id and has to find the same
    // elements again.
    natives_[adId] = view;
    const auto* kit = scene().Service<UiKit>();
    SetText(view.advertiser, HouseAdContent::Advertiser);
    SetText(view.title, HouseAdContent::Title);
    SetText(view.description, HouseAdContent::Tagline);
    SetText(view.cta, HouseAdContent::Action);
    // Without a UiKit service the icons keep their current sprites, while the texts and clicks are
    // still set.
    if (kit) {
        SetSprite(view.icon, kit->SpriteNamed(HouseAdContent::IconSprite));
        SetSprite(view.adChoices, kit->SpriteNamed(HouseAdContent::ChoicesSprite));
    }
    // The banner element gets no text or sprite above, but it takes clicks like the others.
    ForEachElement(view, [&](const engine::Ref<engine::GameObject>& element) { OnTouch(element, callbacks.click); });
    if (callbacks.impression) callbacks.impression();
}

void HouseZoneNetwork::DestroyNative(const std::string& adId) {
    issued_.erase(adId);
    auto it = natives_.find(adId);
    // An id that was requested but not shown has no view, so removing it from issued_ is all there
    // is to do.
    if (it == natives_.end()) return;
    ForEachElement(it->second, [](const engine::Ref<engine::GameObject>& element) {
        // Clicks and texts are cleared; the sprites set by ShowNative remain on the elements.
        OnTouch(element, nullptr);
        SetText(element, "");
    });
    natives_.erase(it);
}
