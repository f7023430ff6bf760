/*
 * Turns a language's JSON text into a LanguageData, or into one error message that says where the
 * first fault is. ParseLanguageData parses while a DuplicateFinder watches the member names, then
 * runs the font, materials and categories readers in that order, all sharing one Reader that keeps
 * the error. The readers walk the id tables rather than the JSON, so the resulting vectors are in
 * id order however the file is arranged. FontMaterial::At is separate: it turns a stored look into
 * a text style for a given font size.
 */
#include "presentation/LanguageData.h"

#include <algorithm>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/TextFile.h"
#include "presentation/LanguageIds.h"
#include "presentation/GameFonts.h"

namespace Language = Korvel::SpecialData::Language;
using Json = nlohmann::ordered_json;

engine::TextStyle FontMaterial::At(float fontSize) const {
    switch (look) {
        case Look::BlackOutlineShadow: {
            // Taken at a large size, where the preset's rounding to whole pixels is negligible,
            // then scaled, so that fractional world-unit sizes keep their proportions.
            constexpr int kReference = 1000;
            engine::TextStyle style = engine::TextStyle::BlackOutlineShadow(kReference);
            // A float division: size 0.5 gives 0.0005, so an outline of 100 at the reference size
            // would become 0.05.
            const float scale = fontSize / kReference;
            style.outlineWidth *= scale;
            style.shadowOffset = style.shadowOffset * scale;
            return style;
        }
        case Look::PlainBlack:
            return engine::TextStyle::PlainBlack();
        // Leaves the switch for the plain style below, which also serves a value outside the
        // enumeration.
        case Look::Plain:
            break;
    }
    return engine::TextStyle::Plain();
}

namespace {

// A text table is a few tens of kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 4 << 20;

// Reports the first member name met twice inside one object: the JSON reader itself would
// silently keep the last one, and a doubled id is always an authoring mistake.
class DuplicateFinder {
public:
    // Called by the parser for each event. Objects form a stack, so a name is compared only with
    // the names of its own object: T01_S01 may appear under both StageName and Age.
    bool operator()(int /*depth*/, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
                objects_.push_back({});
                break;
            case Json::parse_event_t::object_end:
                if (!objects_.empty()) objects_.pop_back();
                break;
            case Json::parse_event_t::key:
                if (!objects_.empty()) {
                    auto& [keys, current] = objects_.back();
                    // Stored before the insert, so that Path() ends with the repeated name itself,
                    // for example "/categories/Cards/Sword" for a second Sword.
                    current = parsed.get<std::string>();
                    if (!keys.insert(current).second && duplicate_.empty()) duplicate_ = Path();
                }
                break;
            default:
                break;
        }
        // Returning false would make the parser discard the value, so it is true even after a
        // duplicate; the caller asks for duplicate() afterwards.
        return true;
    }
    const std::string& duplicate() const { return duplicate_; }

private:
    std::string Path() const {
        std::string path;
        for (const auto& object : objects_) path += "/" + object.second;
        return path;
    }
    // Open objects, outermost first: the names seen so far in each, and the one being read now.
    std::vector<std::pair<std::set<std::string>, std::string>> objects_;
    std::string duplicate_;
};

// Collects the first fault with its place in the file; later checks stop once one is found.
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Always returns false, so a check can record its fault and leave in one statement. The first
    // message wins, and an empty place, meaning the root, is shown as "/".
    bool Fail(const std::string& place, const std::string& reason) {
        if (error_.empty()) error_ = file_ + ": " + (place.empty() ? "/" : place) + ": " + reason;
        return false;
    }
    const std::string& error() const { return error_; }

    // The pointer refers into `parent`, so it is usable only while the parsed document stays alive
    // and unchanged. Null means the fault has already been recorded.
    const Json* Object(const Json& parent, const std::string& place, const char* member) {
        const auto it = parent.find(member);
        if (it == parent.end())
            Fail(place, std::string("missing member \"") + member + "\"");
        else if (!it->is_object())
            Fail(place + "/" + member, "not an object");
        else
            return &*it;
        return nullptr;
    }
    // Every member of `object` must be one of `known`.
    bool OnlyKnown(const Json& object, const std::string& place,
                   std::initializer_list<std::string_view> known) {
        for (const auto& [key, value] : object.items())
            if (std::find(known.begin(), known.end(), key) == known.end())
                return Fail(place + "/" + key, "unknown member");
        return true;
    }
    template <class T>
    bool Choice(const Json& object, const std::string& place, const char* member,
                std::initializer_list<std::pair<std::string_view, T>> choices, T& out) {
        const auto it = object.find(member);
        const std::string at = place + "/" + member;
        if (it == object.end()) return Fail(place, std::string("missing member \"") + member + "\"");
        if (!it->is_string()) return Fail(at, "not a text");
        // On a match the comma expression assigns `out` and returns true; on any failure `out`
        // keeps its earlier value.
        for (const auto& [name, value] : choices)
            if (it->get_ref<const std::string&>() == name) return out = value, true;
        return Fail(at, "unknown value \"" + it->get<std::string>() + "\"");
    }

private:
    std::string file_;
    std::string error_;
};

bool ReadFont(Reader& reader, const Json& root, LanguageData& out) {
    const Json* font = reader.Object(root, "", "font");
    if (!font || !reader.OnlyKnown(*font, "/font", {"weight", "digits"})) return false;
    
    // The && stops at the first bad member, so the digits are not read after a faulty weight.
    return reader.Choice<FontWeight>(*font, "/font", "weight",
                                     {{"Regular", FontWeight::Regular}, {"Bold", FontWeight::Bold}},
                                     out.fontFile.weight) &&
           reader.Choice<DigitShapes>(*font, "/font", "digits",
                                      {{"Persian", DigitShapes::Persian}, {"Latin", DigitShapes::Latin}},
                                      out.fontFile.digits);
}

bool ReadMaterials(Reader& reader, const Json& root, LanguageData& out) {
    const Json* materials = reader.Object(root, "", "materials");
    if (!materials) return false;
    // Unknown slots are refused first, then each expected slot is read, so together the two loops
    // demand exactly the names in this list.
    const auto slots = Language::MaterialNames();
    for (const auto& [key, value] : materials->items())
        if (std::find(slots.begin(), slots.end(), key) == slots.end())
            return reader.Fail("/materials/" + key, "unknown material slot");
    using Look = FontMaterial::Look;
    // Following the slot list instead of the JSON keeps materials in slot order, which GetMaterial
    // relies on when it indexes by the slot's number.
    for (std::string_view slot : slots) {
        // The name is copied into a string first because Choice takes a C string, and a
        // string_view need not end in a null character.
        LanguageData::Font entry{std::string(slot), {}};
        if (!reader.Choice<Look>(*materials, "/materials", entry.name.c_str(),
                                 {{"Plain", Look::Plain},
                                  {"BlackOutlineShadow", Look::BlackOutlineShadow},
                                  {"PlainBlack", Look::PlainBlack}},
                                 entry.material.look))
            return false;
        out.materials.push_back(std::move(entry));
    }
    return true;
}

bool ReadCategory(Reader& reader, const Json& words, Language::Category category, LanguageData& out) {
    const std::string name(Language::CategoryName(category));
    const std::string place = "/categories/" + name;
    // These entries are in id order without gaps, so the word pushed for entry n lands at index n,
    // the position LanguageController::Find computes from the id.
    const auto entries = Language::Entries(category);
    for (const auto& [key, value] : words.items())
        if (std::none_of(entries.begin(), entries.end(), [&](const auto& e) { return e.name == key; }))
            return reader.Fail(place + "/" + key, "unknown text id");
    // Filled locally and moved into `out` only when complete, so a fault never leaves a
    // half-filled category there.
    LanguageData::Category table{name, {}};
    table.words.reserve(entries.size());
    for (const auto& entry : entries) {
        const std::string key(entry.name);
        const auto it = words.find(key);
        if (it == words.end())
            return reader.Fail(place, "missing text id \"" + key + "\" (" + std::to_string(entry.id) + ")");
        if (!it->is_string()) return reader.Fail(place + "/" + key, "not a text");
        // An empty text is refused because GetString returns an empty string for an unknown id,
        // and the two would look alike on screen.
        if (it->get_ref<const std::string&>().empty()) return reader.Fail(place + "/" + key, "empty text");
        table.words.push_back({key, it->get<std::string>()});
    }
    out.categories.push_back(std::move(table));
    return true;
}

bool ReadCategories(Reader& reader, const Json& root, LanguageData& out) {
    const Json* categories = reader.Object(root, "", "categories");
    if (!categories) return false;
    // Compares each name in the file with all category names before any is read, so a misspelt
    // category is reported as unknown rather than as a missing one.
    for (const auto& [key, value] : categories->items()) {
        bool known = false;
        for (int c = 0; c < Language::CategoryCount; ++c)
            known = known || Language::CategoryName(static_cast<Language::Category>(c)) == key;
        if (!known) return reader.Fail("/categories/" + key, "unknown category");
    }
    // Counting through the enumeration puts category c at index c of `out.categories`, whatever
    // order the file uses.
    for (int c = 0; c < Language::CategoryCount; ++c) {
        const auto category = static_cast<Language::Category>(c);
        // The temporary string lives until the whole call has finished, long enough for Object to
        // search and build its message.
        const Json* words =
            reader.Object(*categories, "/categories", std::string(Language::CategoryName(category)).c_str());
        if (!words || !ReadCategory(reader, *words, category, out)) return false;
    }
    return true;
}

}  // namespace

std::optional<LanguageData> ParseLanguageData(const std::string& text, const std::string& file,
                                              std::string& error) {
    Reader reader(file);
    DuplicateFinder duplicates;
    Json root;
    try {
        // The parser takes its callback by value; std::ref makes it call this very object,
        // otherwise the duplicates would be noted in a copy and lost.
        root = Json::parse(text, std::ref(duplicates));
    } catch (const Json::exception& e) {
        reader.Fail("", std::string("not valid JSON: ") + e.what());
        error = reader.error();
        return std::nullopt;
    }
    LanguageData data;
    data.file = file;
    // Checked before the structure, since the parsed document holds just one of the repeated
    // values and would look valid.
    if (!duplicates.duplicate().empty())
        reader.Fail(duplicates.duplicate(), "given twice");
    else if (!root.is_object())
        reader.Fail("", "not an object");
    else if (reader.OnlyKnown(root, "", {"font", "materials", "categories"}) &&
             ReadFont(reader, root, data) && ReadMaterials(reader, root, data))
        ReadCategories(reader, root, data);
    // The recorded error, not the readers' return values, decides the outcome, so every failing
    // path has to go through Fail. On success `error` is left as it was.
    if (!reader.error().empty()) {
        error = reader.error();
        return std::nullopt;
    }
    return data;
}

std::optional<LanguageData> LoadLanguageData(const std::filesystem::path& file, std::string& error) {
    // The limit of 4 << 20 bytes is 4 MiB.
    const auto text = engine::ReadTextFile(file, kMaxFileBytes, error);
    if (!text) return std::nullopt;
    return ParseLanguageData(*text, file.string(), error);
}
