#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/IPlacementNetwork.h"
#include "ads/house/HouseAdBehaviour.h"
#include "platform/core/Ref.h"

class HouseAdvert;
class HouseBannerStrip;

/// The desktop's placement network: the house advert on the game's own screen. An
/// advert loads after the load delay (or reports no fill; without a network it never
/// loads), shows once per load and reports closed, with or without the reward, or an error.
class HousePlacementNetwork final : public IPlacementNetwork {
public:
    HouseAdBehaviour behaviour;
    engine::Ref<HouseAdvert> advert;
    engine::Ref<HouseBannerStrip> strip;

    std::string NetworkName() const override { return "HousePlacement"; }
    void SetLogging(bool enabled) override { logging_ = enabled; }
    bool Configure(const std::string& applicationKey) override;
    void Load(const std::string& placementId) override;
    bool IsLoaded(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;
    void AddListener(const std::string& placementId, std::shared_ptr<PlacementListener> listener) override;
    void RemoveListener(const std::string& placementId, const std::shared_ptr<PlacementListener>& listener) override;
    int CreateBanner(const std::string& placementId, std::function<void()> onLoaded) override;
    void LoadBanner(int banner) override;
    void ShowBanner(int banner) override;
    void DestroyBanner(int banner) override;

private:
    void Log(const std::string& line) const;
    void ReportError(const std::string& placementId, const std::string& reason);
    void ReportClosed(const std::string& placementId, bool rewarded);
    std::vector<std::shared_ptr<PlacementListener>> ListenersOf(const std::string& placementId) const;

    bool logging_ = false;
    bool configured_ = false;
    /// Placements asked for: false while loading, true once loaded.
    std::map<std::string, bool> loads_;
    std::map<std::string, std::vector<std::shared_ptr<PlacementListener>>> listeners_;
    struct Banner {
        std::string placementId;
        std::function<void()> onLoaded;
    };
    std::map<int, Banner> banners_;
    int nextBanner_ = 1;
    int shownBanner_ = 0;
};
