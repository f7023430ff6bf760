/*
 * Gathers the names from the three lists of the style file into one set, so a name listed twice
 * counts once.
 */
#include "support/StyleSprites.h"

#include <cstdlib>
#include <fstream>

#include <nlohmann/json.hpp>

std::set<std::string> StyleSpriteNames() {
    // FORGE_SOURCE_DIR must be set, since a std::string cannot be built from null.
    std::ifstream file(std::string(std::getenv("FORGE_SOURCE_DIR")) + "/assets/style.json");
    // Without exceptions, a missing or malformed file parses to a discarded value, which is no
    // object and gives an empty set.
    const nlohmann::json style = nlohmann::json::parse(file, nullptr, false);
    std::set<std::string> names;
    if (!style.is_object()) return names;
    for (const char* section : {"icons", "shapes"})
        for (const auto& entry : style.value(section, nlohmann::json::array())) names.insert(entry.value("name", ""));
    // A picture is its collection name alone or {"name", "picture"}; the name defaults to the picture.
    for (const auto& entry : style.value("pictures", nlohmann::json::array()))
        names.insert(entry.is_string() ? entry.get<std::string>()
                                       : entry.value("name", entry.value("picture", "")));
    return names;
}
