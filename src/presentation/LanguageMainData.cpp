/*
 * Turns the language list in a folder into one LanguageMainData, or into an error text naming the
 * place that failed. The list is read and checked first, then the slot and category names are
 * copied from the built-in id tables, then each listed language's own table is loaded in list
 * order. That order matters, because the default is an index into the list and so also into
 * `datas`. Fonts are a separate step: LoadFonts works on the `datas` of a finished load and fills
 * in each language's font handle.
 */
#include "presentation/LanguageMainData.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/TextFile.h"
#include "platform/json/JsonParse.h"
#include "platform/text/TextEngine.h"
#include "presentation/LanguageIds.h"
#include "presentation/GameFonts.h"

namespace Language = Korvel::SpecialData::Language;
using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kListFile = "languages.json";
constexpr std::uintmax_t kMaxListBytes = 64 << 10;

// A language code ("fa", "en-GB") names a file beside the list: nothing else may, so the
// list can never point outside the folder.
bool IsLanguageCode(const std::string& code) {
    // With no dash, find gives npos and substr takes the whole code. "en-GB" splits into "en" and
    // "GB"; "fa-" is refused because its region is empty.
    const auto dash = code.find('-');
    const std::string language = code.substr(0, dash);
    if (language.size() < 2 || language.size() > 3) return false;
    if (!std::all_of(language.begin(), language.end(), [](unsigned char c) { return c >= 'a' && c <= 'z'; }))
        return false;
    if (dash == std::string::npos) return true;
    // Only the first dash splits, so a second one lands in the region and fails the
    // letter-or-digit test.
    const std::string region = code.substr(dash + 1);
    return region.size() >= 2 && region.size() <= 8 &&
           std::all_of(region.begin(), region.end(), [](unsigned char c) { return std::isalnum(c) != 0; });
}

std::optional<Json> ReadList(const std::filesystem::path& file, std::string& error) {
    const auto text = engine::ReadTextFile(file, kMaxListBytes, error);
    if (!text) return std::nullopt;
    auto parsed = engine::ParseJson(*text, {.maxBytes = kMaxListBytes, .maxDepth = 4});
    if (!parsed) {
        error = file.string() + ": /: " + parsed.error;
        return std::nullopt;
    }
    return std::move(parsed.value);
}

}  // namespace

std::optional<LanguageMainData> LoadLanguageMainData(const std::filesystem::path& textsFolder,
                                                     std::string& error) {
    const std::filesystem::path listFile = textsFolder / kListFile;
    const auto list = ReadList(listFile, error);
    if (!list) return std::nullopt;
    // Returning nullopt from here lets each check set the error and leave in one statement.
    auto fail = [&](const std::string& place, const std::string& reason) {
        error = listFile.string() + ": " + place + ": " + reason;
        return std::nullopt;
    };
    if (!list->is_object()) return fail("/", "not an object");
    // Refusing unknown members makes a misspelt key an error instead of a silently ignored
    // setting.
    for (const auto& [key, value] : list->items())
        if (key != "languages" && key != "default") return fail("/" + key, "unknown member");
    const auto languages = list->find("languages");
    if (languages == list->end() || !languages->is_array() || languages->empty())
        return fail("/languages", "not a list of language codes");
    const auto defaultIndex = list->find("default");
    // The type is tested before the value is read, so 1.0 or "1" is refused. With two languages
    // only 0 and 1 pass.
    if (defaultIndex == list->end() || !defaultIndex->is_number_integer() ||
        defaultIndex->get<int64_t>() < 0 ||
        defaultIndex->get<int64_t>() >= static_cast<int64_t>(languages->size()))
        return fail("/default", "not the index of a listed language");

    LanguageMainData main;
    main.index.defaultValue = static_cast<float>(defaultIndex->get<int64_t>());
    for (std::string_view slot : Language::MaterialNames()) main.materials.emplace_back(slot);
    // Categories are added in numeric order, so a category's number is its position here: id 2003
    // is word 3 of `categories[2]`.
    for (int c = 0; c < Language::CategoryCount; ++c) {
        const auto category = static_cast<Language::Category>(c);
        LanguageMainData::Category names{std::string(Language::CategoryName(category)), {}};
        for (const auto& entry : Language::Entries(category)) names.words.emplace_back(entry.name);
        main.categories.push_back(std::move(names));
    }
    for (size_t i = 0; i < languages->size(); ++i) {
        const Json& code = (*languages)[i];
        const std::string place = "/languages/" + std::to_string(i);
        if (!code.is_string() || !IsLanguageCode(code.get<std::string>()))
            return fail(place, "not a language code such as \"fa\"");
        // The code has passed IsLanguageCode by now, which must stay true before it becomes part
        // of a path. One table that fails to load abandons the whole result.
        auto data = LoadLanguageData(textsFolder / (code.get<std::string>() + ".json"), error);
        if (!data) return std::nullopt;
        main.datas.push_back(std::move(*data));
    }
    return main;
}

bool LanguageMainData::LoadFonts(engine::TextEngine& text, const std::filesystem::path& vazirmatnPackage) {
    // A failure is remembered but does not end the loop, so the remaining languages still get
    // their fonts.
    bool ok = true;
    for (LanguageData& language : datas) {
        const auto file =
            GameFonts::File(vazirmatnPackage, language.fontFile.weight, language.fontFile.digits);
        language.font = text.LoadFont(file);
        if (language.font == engine::kNoFont) {
            engine::Log::Error("Language: font " + file.string() + " of " + language.file +
                               " cannot be loaded");
            ok = false;
        }
    }
    return ok;
}
