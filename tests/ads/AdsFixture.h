/*
 * Wires the advert code to recording fakes, so that a test plays the network's part by hand. Build
 * must run before the other helpers, since it creates the facade, the networks and the canvas they
 * use. MakeUnit then arms a button, Press starts a view, and the callbacks or listeners stored by
 * the fakes finish it when the test calls them. Rewards end up in `grants`, which the units made
 * here share.
 */
#pragma once
// A scene for the advert tests: save blob, analytics that record ad and design events, a
// fake clock, settings with valid ids, the currency registry and the tutorial, and the ad
// facade with scripted networks (or the house ones, see HouseFixture).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/AdsUnit.h"
#include "economy/currency/CurrencyTestSupport.h"
#include "frame/FrameFixture.h"
#include "frame/TutorialManager.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"

namespace ads_test {

// Keeps ad and design events in arrival order and ignores resource events. Remote configuration is
// never ready and gives back the caller's fallback.
class AdsAnalytics final : public engine::IAnalytics {
public:
    struct Ad {
        AdAction action;
        AdType type;
        std::string network, placement;
    };
    void Initialize() override {}
    void ResourceEvent(FlowType, const std::string&, float, const std::string&, const std::string&) override {}
    void AdEvent(AdAction action, AdType type, const std::string& network, const std::string& placement) override {
        ads.push_back({action, type, network, placement});
    }
    void DesignEvent(const std::string& eventId) override { designs.push_back(eventId); }
    std::string RemoteConfig(const std::string&, const std::string& fallback) const override { return fallback; }
    bool RemoteConfigReady() const override { return false; }

    std::vector<Ad> ads;
    std::vector<std::string> designs;
};

/// A zone network that answers only when the test says so.
class ScriptedZone final : public IZoneNetwork {
public:
    // A request waits here until the test answers it. Its callbacks stay stored afterwards, so a
    // test can also answer a finished request late.
    struct Request {
        std::string zoneId;
        Success onSuccess;
        Failure onFailure;
    };
    std::string NetworkName() const override { return "TestZone"; }
    void RequestRewarded(const std::string& zoneId, Success s, Failure f) override {
        rewarded.push_back({zoneId, std::move(s), std::move(f)});
    }
    // The ids pile up so that tests can count the adverts shown, but only the latest view's
    // callbacks are kept.
    void ShowRewarded(const std::string& adId, ZoneAdCallbacks callbacks) override {
        shownAds.push_back(adId);
        shown = std::move(callbacks);
    }
    void RequestBanner(const std::string& zoneId, int, int, Success s, Failure f) override {
        banners.push_back({zoneId, std::move(s), std::move(f)});
    }
    // DestroyBanner does not clear this id, so it names the last banner shown, not one that is
    // still on screen.
    void ShowBanner(const std::string& adId, ZoneAdCallbacks) override { bannerShown = adId; }
    void DestroyBanner(const std::string& adId) override { destroyedBanners.push_back(adId); }
    void RequestNative(const std::string& zoneId, Success s, Failure f) override {
        natives.push_back({zoneId, std::move(s), std::move(f)});
    }
    void ShowNative(const std::string& adId, const NativeAdView&, ZoneAdCallbacks) override { nativeShown = adId; }
    void DestroyNative(const std::string& adId) override { destroyedNatives.push_back(adId); }

    std::vector<Request> rewarded, banners, natives;
    std::vector<std::string> shownAds, destroyedBanners, destroyedNatives;
    std::string bannerShown, nativeShown;
    ZoneAdCallbacks shown;
};

/// A placement network whose loads and outcomes the test sets.
class ScriptedPlacement final : public IPlacementNetwork {
public:
    std::string NetworkName() const override { return "TestPlacement"; }
    void SetLogging(bool) override {}
    // Accepts any key and counts the calls, so a count of 0 shows that a key was refused before it
    // got here.
    bool Configure(const std::string&) override {
        ++configures;
        return true;
    }
    // Asking does not complete a load: `loaded` changes only when a test sets it, and it answers
    // for every id.
    void Load(const std::string& id) override { loadsAsked.push_back(id); }
    bool IsLoaded(const std::string&) const override { return loaded; }
    void Show(const std::string& id) override { shows.push_back(id); }
    // The id is ignored, so one list holds the listeners of all placements.
    void AddListener(const std::string&, std::shared_ptr<PlacementListener> l) override { listeners.push_back(l); }
    void RemoveListener(const std::string&, const std::shared_ptr<PlacementListener>& l) override {
        std::erase(listeners, l);
    }
    // Handles count up from 1, which leaves 0 in `bannerShown` free to mean that no banner is on
    // screen. The callback waits for the test to run it.
    int CreateBanner(const std::string&, std::function<void()> onLoaded) override {
        bannerLoaded = std::move(onLoaded);
        return ++bannersCreated;
    }
    void LoadBanner(int) override {}
    void ShowBanner(int banner) override { bannerShown = banner; }
    void DestroyBanner(int banner) override {
        if (bannerShown == banner) bannerShown = 0;
    }
    // What every listener registered now hears.
    void Closed(bool rewarded) {
        // Loops over a copy because a listener may remove itself while it is called, which would
        // invalidate iterators into the real list. The copied shared pointers also keep each
        // listener alive until the loop ends.
        for (auto& l : std::vector(listeners)) l->onClosed("p", rewarded);
    }
    void Error(const std::string& reason) {
        for (auto& l : std::vector(listeners)) l->onError("p", reason);
    }

    bool loaded = false;
    int configures = 0, bannersCreated = 0, bannerShown = 0;
    std::vector<std::string> loadsAsked, shows;
    std::vector<std::shared_ptr<PlacementListener>> listeners;
    std::function<void()> bannerLoaded;
};

// A well-formed id for the units and keys the fixture sets, so the format check passes unless a
// test puts in a bad one.
inline constexpr const char* kGuid = "0a1b2c3d-4e5f-6071-8293-a4b5c6d7e8f9";

class AdsTest : public testing::Test {
protected:
    AdsTest() : kit(frame_test::Theme(), nullptr, {}) {
        scene.MakeCurrent();
        scene.SetService<Korvel::ISaveBlob>(&blob);
        scene.SetService<engine::IAnalytics>(&analytics);
        scene.SetService<engine::Settings>(&settings);
        scene.SetClock(&clock);
        settings.zoneUnitId = settings.placementUnitId = settings.placementNetworkKey = kGuid;
    }

    /// The registry, the tutorial at `tutorialStep`, and the facade on `type`.
    void Build(TypeAds type = TypeAds::ZoneNetwork, int tutorialStep = 1) {
        // Saved before TutorialManager is added, so the step is in place whenever it is read.
        blob.SetInt("Tutorial", tutorialStep);
        auto scope = scene.Construct();
        engine::GameObject& managers = scene.CreateObject("Managers");
        auto data = TestCurrencies();
        // Starts with none of the Ads currency, which is below the 1 that `free` asks for further
        // down, so adverts run until a test adds it.
        data.currencies[int(Korvel::SpecialData::NameCurrency::Ads)].firstCount = 0;
        managers.AddComponent<Korvel::system::Currency::CurrencyManager>().data = std::move(data);
        managers.AddComponent<TutorialManager>().tutorials = {{"Click"}, {"End"}};
        engine::GameObject& adverts = scene.CreateObject("Adverts");
        zone = &adverts.AddComponent<ScriptedZone>();
        placement = &adverts.AddComponent<ScriptedPlacement>();
        controller = &adverts.AddComponent<AdsController>();
        controller->typeAds = type;
        controller->placementNetworkKey = kGuid;
        controller->bannerPlacement = controller->placementBannerId = kGuid;
        controller->free = Korvel::system::Currency::CurrencyNeeded(Korvel::SpecialData::NameCurrency::Ads, 1);
        // Banners need the tutorial to have reached this step: the default step 1 passes, and a
        // test that raises the value to 2 gets them blocked.
        controller->showTutorial = 1;
        // Both networks are attached whatever the type; `typeAds` decides which one gets the
        // requests.
        controller->zoneNetwork = zone;
        controller->placementNetwork = placement;
        controller->loading = &adverts.CreateChild("Loading");
        canvas = &scene.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }

    /// A unit armed with an action that counts its grants.
    AdsUnit& MakeUnit(const std::string& name, bool saveDay, int maxShow = 2, const engine::Object* owner = nullptr) {
        AdsUnit* unit = nullptr;
        {
            auto scope = scene.Construct();
            unit = &AdsUnit::Build(*canvas, kit, name, {300, 120});
            unit->saveDay = saveDay;
            unit->maxShow = maxShow;
        }
        // With an owner given, the action depends on that object: once it is destroyed, a view
        // that completes grants nothing.
        unit->Init("X2", [this] { ++grants; }, owner);
        return *unit;
    }
    void Press(AdsUnit& unit) { unit.button->Press(); }
    /// The zone network fills the last request and shows it.
    void FillZone() {
        // Keeps back() from being called on an empty list. A fatal assertion leaves only this
        // helper, so the calling test carries on.
        ASSERT_FALSE(zone->rewarded.empty());
        // The id follows the number of requests so far: "ad-1" after the first, "ad-2" after the
        // second. Answering makes the controller show the advert, which fills `shown`.
        zone->rewarded.back().onSuccess("ad-" + std::to_string(zone->rewarded.size()));
    }
    /// A full rewarded view on the zone network, as a network reports it.
    void WatchZone() {
        FillZone();
        // The reward has to come before the close, because a reward reported after the close
        // belongs to no view and is ignored.
        zone->shown.reward();
        zone->shown.close(true);
    }
    // Also needed after Scene::Destroy, so that the object is gone before the test goes on.
    void Frame(float seconds = 1.f / 60.f) { scene.Step(seconds); }
    std::string Count(AdsUnit& unit) { return unit.count_txt->text(); }

    FakeBlob blob;
    AdsAnalytics analytics;
    engine::FakeClock clock{engine::LocalDateTime::FromFields(2026, 3, 5, 12, 0, 0)};
    engine::Settings settings;
    UiKit kit;
    LogCapture log;
    // Declared after the services and the clock it holds by address, so it is destroyed before
    // them and its components can still reach them during teardown.
    engine::Scene scene;
    engine::GameObject* canvas = nullptr;
    ScriptedZone* zone = nullptr;
    ScriptedPlacement* placement = nullptr;
    AdsController* controller = nullptr;
    int grants = 0;
};

}  // namespace ads_test
