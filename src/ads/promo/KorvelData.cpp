/*
 * Turns the promotion service's JSON into game types, builds the bodies of the reports sent back,
 * and loads the authored promotion settings. Both reply readers pass the same two gates, a parse
 * within kReplyLimits and a true "Success", before a result counts.
 */
#include "ads/promo/KorvelData.h"

#include "core/SpecialData.h"
#include "platform/content/ContentReader.h"
#include "platform/json/JsonParse.h"

namespace Korvel::Server {
namespace {

constexpr engine::JsonLimits kReplyLimits{1u << 20, 16};

// Starting from false makes a missing "Success" count as a failure, just like an explicit false.
bool Successful(const engine::Json& root) {
    bool success = false;
    return root.is_object() && engine::ReadField(root, "Success", success) && success;
}

}  // namespace

std::optional<std::vector<Game>> ReadGameList(const std::string& text) {
    auto parsed = engine::ParseJson(text, kReplyLimits);
    if (!parsed) return std::nullopt;
    if (!Successful(*parsed.value)) return std::nullopt;
    const engine::Json* data = engine::FindMember(*parsed.value, "Data");
    // Nothing is returned when "Data" is missing or no array, while an empty array gives an empty
    // list, which callers see as a success.
    if (!data || !data->is_array()) return std::nullopt;
    std::vector<Game> games;
    // A bad entry is dropped without failing the list: of a number, an object without "Package"
    // and a complete object, only the last is kept. Package is the one required field, because
    // install checks, claims and reports are keyed by it.
    for (const engine::Json& entry : *data) {
        if (!entry.is_object()) continue;
        Game game;
        engine::ReadField(entry, "ID", game.ID);
        engine::ReadField(entry, "GameName", game.GameName);
        engine::ReadField(entry, "Link", game.Link);
        engine::ReadField(entry, "Icon", game.Icon);
        engine::ReadField(entry, "PhotoP", game.PhotoP);
        engine::ReadField(entry, "PhotoL", game.PhotoL);
        engine::ReadField(entry, "Package", game.Package);
        engine::ReadField(entry, "Category", game.Category);
        if (!game.Package.empty()) games.push_back(std::move(game));
    }
    return games;
}

bool ReportAccepted(const std::string& text) {
    auto parsed = engine::ParseJson(text, kReplyLimits);
    return parsed && Successful(*parsed.value);
}

std::optional<PromotionContent> PromotionContent::Load(engine::ContentReader& reader) {
    const std::optional<engine::ContentFile> file = reader.Open(AssetName);
    if (!file) return std::nullopt;
    // The reader's error list may already hold entries from earlier reads, so only growth counts:
    // 2 before and 3 after rejects this file, 2 and 2 accepts it.
    const size_t errorsBefore = reader.errors().size();
    const engine::ContentNode root = file->root();
    PromotionContent content;
    root.Number("countShow", content.countShow, engine::AtLeast(1));
    root.Number("delayClose", content.delayClose, engine::AtLeast(0));
    const engine::ContentNode reward = root.Member("reward");
    int kind = 0;
    reward.Number("type", kind, engine::Between(0, Korvel::SpecialData::CurrencyCount - 1));
    BigDouble amount;
    reward.Number("count", amount, engine::Above(0));
    // Checked after all the fields are read, so one load can report several mistakes, and the
    // reward is built only from values that passed their ranges.
    if (reader.errors().size() != errorsBefore) return std::nullopt;
    content.reward = Korvel::system::Currency::CurrencyNeeded(kind, amount);
    return content;
}

engine::Json BannerSend(const std::string& package, bool view, bool click, bool install) {
    engine::Json j = engine::Json::object();
    j["Package"] = package;
    j["View"] = view;
    j["Click"] = click;
    j["Install"] = install;
    return j;
}

// package is the game being reported, and shower is the app that showed it; the panel passes its
// own package name.
engine::Json GiftAds(const std::string& package, const std::string& shower) {
    engine::Json j = engine::Json::object();
    j["Package"] = package;
    j["Shower"] = shower;
    return j;
}

}  // namespace Korvel::Server
