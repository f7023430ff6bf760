#pragma once
#include <optional>
#include <string>
#include <vector>

#include "economy/currency/CurrencyNeeded.h"
#include "platform/json/JsonFields.h"

namespace engine {
class ContentReader;
}

namespace Korvel::Server {

/// The cross-promotion service's paths, appended to its base address as they stand.
struct KorvelData {
    static constexpr const char* GameList = "/api/Game/Get";
    static constexpr const char* BannerReport = "/api/BannerAds/AddInfo";
    static constexpr const char* GiftReport = "/api/GiftAds/AddInfo";
};

/// One of the maker's games, as the service lists it.
struct Game {
    int ID = 0;
    std::string GameName, Link, Icon, PhotoP, PhotoL, Package, Category;
};

/// The service's reply wrapper around a game list: the games when "Success" is true,
/// nothing for an unreadable reply or a failure.
std::optional<std::vector<Game>> ReadGameList(const std::string& text);
/// Whether a report reply ("Success" true) was accepted.
bool ReportAccepted(const std::string& text);

/// The authored part of the promotion (Promotion.json): how often the house advert shows,
/// how long its close button waits, and what installing another game pays.
struct PromotionContent {
    static constexpr const char* AssetName = "Promotion";
    int countShow = 5;
    float delayClose = 2;
    Korvel::system::Currency::CurrencyNeeded reward;
    static std::optional<PromotionContent> Load(engine::ContentReader& reader);
};

/// The report bodies, members in this order.
engine::Json BannerSend(const std::string& package, bool view, bool click, bool install);
engine::Json GiftAds(const std::string& package, const std::string& shower);

}  // namespace Korvel::Server
