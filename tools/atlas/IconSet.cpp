/*
 * Reads an icon collection from JSON and turns single entries into standalone SVG documents. Load
 * checks the file and moves its icon and alias tables into the set; after that the set is only
 * read. A request by name goes through Body, which resolves aliases through Icon, and the body
 * text is then wrapped by Document with a view box.
 */
#include "atlas/IconSet.h"

#include <fstream>

namespace tools {

using nlohmann::json;

std::optional<IconSet> IconSet::Load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open the icon collection " + path + " (run scripts/setup.sh to install the npm packages)";
        return std::nullopt;
    }
    // With exceptions switched off, malformed JSON yields a discarded value, which fails the
    // is_object test below and so ends in the same error as a wrong layout.
    json doc = json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("icons") || !doc["icons"].is_object()) {
        error = path + " is not an Iconify icon collection (no \"icons\" object)";
        return std::nullopt;
    }
    IconSet set;
    set.icons_ = std::move(doc["icons"]);
    if (auto it = doc.find("aliases"); it != doc.end() && it->is_object()) set.aliases_ = std::move(*it);
    if (auto it = doc.find("width"); it != doc.end() && it->is_number_integer()) set.width_ = it->get<int>();
    if (auto it = doc.find("height"); it != doc.end() && it->is_number_integer()) set.height_ = it->get<int>();
    return set;
}

const json* IconSet::Icon(const std::string& name) const {
    std::string current = name;
    // Aliases point at a parent icon; a short chain is plenty and stops a loop.
    for (int depth = 0; depth < 8; ++depth) {
        // Real icons are looked up before aliases, so an icon wins over an alias of the same name.
        // The returned pointer refers into icons_ and lives no longer than this set.
        if (auto it = icons_.find(current); it != icons_.end()) return it->is_object() ? &*it : nullptr;
        auto alias = aliases_.find(current);
        if (alias == aliases_.end() || !alias->is_object()) return nullptr;
        auto parent = alias->find("parent");
        if (parent == alias->end() || !parent->is_string()) return nullptr;
        current = parent->get<std::string>();
    }
    return nullptr;
}

const json* IconSet::Body(const std::string& name) const {
    const json* icon = Icon(name);
    if (!icon) return nullptr;
    auto body = icon->find("body");
    return body != icon->end() && body->is_string() ? &*body : nullptr;
}

std::string IconSet::Document(const json& icon, std::string body) const {
    // A few icons override the collection's size (e.g. a narrower picture).
    auto own = [&icon](const char* key, int fallback) {
        auto it = icon.find(key);
        // A fractional size is cut to a whole number, so 16.5 becomes 16; a value that is not a
        // number gives the fallback.
        return it != icon.end() && it->is_number() ? it->get<int>() : fallback;
    };
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" + std::to_string(own("left", 0)) + " " +
           std::to_string(own("top", 0)) + " " + std::to_string(own("width", width_)) + " " +
           std::to_string(own("height", height_)) + "\">" + body + "</svg>";
}

std::optional<std::string> IconSet::WhiteSvg(const std::string& name) const {
    const json* body = Body(name);
    if (!body) return std::nullopt;
    // SDL_image's SVG reader does not know currentColor; white shapes are tinted when drawn.
    std::string text = body->get<std::string>();
    static const std::string kCurrent = "currentColor";
    // The search resumes 7 characters on, just past the "#ffffff" that was put in.
    for (size_t at = text.find(kCurrent); at != std::string::npos; at = text.find(kCurrent, at + 7))
        text.replace(at, kCurrent.size(), "#ffffff");
    // Icon cannot return null here, because Body has already found the same name.
    return Document(*Icon(name), std::move(text));
}

std::optional<std::string> IconSet::Svg(const std::string& name) const {
    const json* body = Body(name);
    if (!body) return std::nullopt;
    return Document(*Icon(name), body->get<std::string>());
}

}  // namespace tools
