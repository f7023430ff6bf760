#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace engine {

/// Everything a build may want to point elsewhere: service addresses, advert and analytics
/// ids and keys, contact links, the package name, the tamper-resistant store's key, and the
/// switches of the desktop stand-ins. Read from `settings.json` in the data folder; every
/// member has its default here, so a missing member means this value.
///
/// Member names in the file are the field names (letter case ignored); unknown members are
/// ignored and kept in the file.
struct Settings {
    static constexpr const char* FileName = "settings.json";

    // Services.
    std::string url_Main = "https://backend.forge.invalid/";  ///< backend base; ends in "/"
    std::string promotionUrl =
        "https://promo.forge.invalid";  ///< cross-promotion base; "/api/..." is appended

    // The app on the platform.
    std::string packageName = "com.korvel.forge";
    std::string eitaa = "https://eitaa.com/korvel_games";  ///< contact link on Eitaa
    std::string telegram = "https://t.me/korvel_games";    ///< contact link on Telegram

    // Adverts. Which network serves them: 0 the placement network, 1 the zone network.
    int typeAds = 1;
    // GUID-form ids are zeros until a build is registered with the networks.
    std::string adsMainKey = "000000000000000000000000";  ///< the "Main" placement: 24 hex digits
    std::string placementNetworkKey = "00000000-0000-0000-0000-000000000000";
    std::string placementBannerId = "00000000-0000-0000-0000-000000000000";
    std::string bannerPlacement = "00000000-0000-0000-0000-000000000000";  ///< zone id of the banner on the zone network
    std::string ZoneID = "00000000-0000-0000-0000-000000000000";           ///< native advert zone
    std::string zoneUnitId = "00000000-0000-0000-0000-000000000000";       ///< rewarded, zone network
    std::string placementUnitId = "00000000-0000-0000-0000-000000000000";  ///< rewarded, placement network
    std::map<std::string, std::string> zoneUnitIds;  ///< per ad unit (object name), over `zoneUnitId`
    std::map<std::string, std::string>
        placementUnitIds;  ///< per ad unit (object name), over `placementUnitId`

    // Analytics.
    std::string analyticsGameKey = "00000000000000000000000000000000";
    std::string analyticsSecretKey = "0000000000000000000000000000000000000000";

    // Desktop stand-ins.
    bool adsNoFill = false;   ///< adverts report "no fill"
    bool adsOffline = false;  ///< adverts fail as without a network
    float adsLoadDelay = 1;     ///< seconds from an advert request to its answer
    float adsFailAfter = 0;     ///< seconds into a video at which it fails; 0: never
    float adsVideoSeconds = 5;  ///< the countdown of a rewarded video
    bool networkReachable = true;
    std::vector<std::string> installedPackages;       ///< what the package manager reports installed
    /// Remote configuration values. By default the merge feature is open (it still waits for
    /// its campaign place) and the first price table is used.
    std::map<std::string, std::string> remoteConfig{{"MergeOpen", "1"}};

    /// Key of the tamper-resistant store: 64 hex digits. Never built in: when the file has
    /// none, `Load` generates one and saves it in the file (mode 0600).
    std::string storeKey;

    /// Reads `folder`/settings.json. A missing file is created with the defaults and a new
    /// store key. A damaged file logs an error, gives the defaults and is left untouched; its
    /// store key is still recovered when its text can be found, otherwise a key for this
    /// run only is used (the stored secure values stay in their file, unread).
    static Settings Load(const std::filesystem::path& folder);

    /// `storeKey` as bytes; valid after `Load`.
    std::array<std::uint8_t, 32> StoreKeyBytes() const;

    /// Calls visit(name, field) for every member saved in the file, in file order.
    template <typename Visit>
    void ForEachField(Visit&& visit) {
        visit("url_Main", url_Main);
        visit("promotionUrl", promotionUrl);
        visit("packageName", packageName);
        visit("eitaa", eitaa);
        visit("telegram", telegram);
        visit("typeAds", typeAds);
        visit("adsMainKey", adsMainKey);
        visit("placementNetworkKey", placementNetworkKey);
        visit("placementBannerId", placementBannerId);
        visit("bannerPlacement", bannerPlacement);
        visit("ZoneID", ZoneID);
        visit("zoneUnitId", zoneUnitId);
        visit("placementUnitId", placementUnitId);
        visit("zoneUnitIds", zoneUnitIds);
        visit("placementUnitIds", placementUnitIds);
        visit("analyticsGameKey", analyticsGameKey);
        visit("analyticsSecretKey", analyticsSecretKey);
        visit("adsNoFill", adsNoFill);
        visit("adsOffline", adsOffline);
        visit("adsLoadDelay", adsLoadDelay);
        visit("adsFailAfter", adsFailAfter);
        visit("adsVideoSeconds", adsVideoSeconds);
        visit("networkReachable", networkReachable);
        visit("installedPackages", installedPackages);
        visit("remoteConfig", remoteConfig);
        visit("storeKey", storeKey);
    }
};

}  // namespace engine
