#pragma once
#include <cstdint>

/// Which network serves the adverts. The native billboard always uses the zone network.
enum class TypeAds : int32_t {
    /// Configured with an application key; prepares an advert per placement id and reports
    /// its outcome through a listener.
    PlacementNetwork = 0,
    /// A mediation client: requests an advert per zone id and shows the ad id it returns.
    ZoneNetwork = 1,
};
