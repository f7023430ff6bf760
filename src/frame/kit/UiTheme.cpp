/*
 * Reads a JSON style file into lookup tables and answers colours and sizes by name or era. Load
 * fills a local theme and hands it out only when every check passes, so a failed load yields an
 * error text and no half-filled theme. Colours are strict, one bad entry failing the load, while
 * sizes are lenient. Lookups do not fail: they fall back to a fixed value or the nearest era.
 */
#include "frame/kit/UiTheme.h"


#include "platform/core/Log.h"
#include "platform/core/TextFile.h"
#include "platform/json/JsonParse.h"
#include "platform/render/HexColor.h"

namespace {

constexpr engine::Color kMissing{1, 0, 1, 1};

std::optional<engine::Color> ToColor(const nlohmann::ordered_json& value) {
    if (!value.is_string()) return std::nullopt;
    return engine::ParseHexColorValue(value.get<std::string>());
}

// Stops at the first bad entry and leaves the earlier ones in `out`; Load then drops the whole
// theme, so they are not seen.
template <typename Map>
bool ReadColors(const nlohmann::ordered_json& object, Map& out, const char* section, std::string& error) {
    if (!object.is_object()) {
        error = std::string("\"") + section + "\" must be an object of colours";
        return false;
    }
    for (const auto& [name, value] : object.items()) {
        auto colour = ToColor(value);
        if (!colour) {
            error = std::string(section) + "/" + name + ": not a #RRGGBB or #RRGGBBAA colour";
            return false;
        }
        out[name] = *colour;
    }
    return true;
}

}  // namespace

std::optional<UiTheme> UiTheme::Load(const std::filesystem::path& styleFile, std::string& error) {
    auto text = engine::ReadTextFile(styleFile, 1u << 20, error);
    if (!text) return std::nullopt;
    auto parsed = engine::ParseJson(*text);
    if (!parsed || !parsed.value->is_object()) {
        error = styleFile.string() + ": " + (parsed ? "not a JSON object" : parsed.error);
        return std::nullopt;
    }
    const auto& doc = *parsed.value;
    UiTheme theme;
    std::string reason;
    // A missing section becomes null, which ReadColors refuses, so both colour sections are
    // required.
    const nlohmann::ordered_json palette = doc.value("palette", nlohmann::ordered_json());
    const nlohmann::ordered_json currencies = doc.value("currencies", nlohmann::ordered_json());
    if (!ReadColors(palette, theme.palette_, "palette", reason) ||
        !ReadColors(currencies, theme.currencies_, "currencies", reason)) {
        error = styleFile.string() + ": " + reason;
        return std::nullopt;
    }
    for (const auto& value : doc.value("eras", nlohmann::ordered_json::array())) {
        auto colour = ToColor(value);
        if (!colour) {
            error = styleFile.string() + ": eras: not a colour";
            return std::nullopt;
        }
        theme.eras_.push_back(*colour);
    }
    // EraColor relies on this: with an empty list its size() - 1 would wrap round and index out of
    // range.
    if (theme.eras_.empty()) {
        error = styleFile.string() + ": eras: needs at least one colour";
        return std::nullopt;
    }
    // Kept in a named variable because items() only refers to its object; called on the temporary
    // inside the loop header, it could dangle.
    const nlohmann::ordered_json sizes = doc.value("sizes", nlohmann::ordered_json::object());
    // An entry that is not a number is skipped without an error and shows up later as an unknown
    // name in Size.
    for (const auto& [name, value] : sizes.items())
        if (value.is_number()) theme.sizes_[name] = value.get<float>();
    return theme;
}

engine::Color UiTheme::Color(const std::string& name) const {
    if (auto it = palette_.find(name); it != palette_.end()) return it->second;
    engine::Log::Error("UiTheme: no colour named " + name);
    return kMissing;
}

engine::Color UiTheme::EraColor(int era) const {
    if (era < 0) era = 0;
    // With three colours, era -2 gives index 0 and era 5 gives index 2.
    return eras_[std::min<size_t>(size_t(era), eras_.size() - 1)];
}

engine::Color UiTheme::CurrencyColor(const std::string& currencyName) const {
    if (auto it = currencies_.find(currencyName); it != currencies_.end()) return it->second;
    engine::Log::Error("UiTheme: no colour for currency " + currencyName);
    return kMissing;
}

// An unknown name is logged and answered with 40, so layout code still gets a usable size.
float UiTheme::Size(const std::string& name) const {
    if (auto it = sizes_.find(name); it != sizes_.end()) return it->second;
    engine::Log::Error("UiTheme: no size named " + name);
    return 40;
}
