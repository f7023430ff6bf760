#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tools {

/// The game-icons collection in Iconify's JSON form: each icon is an SVG body on a square
/// view box, drawn in `currentColor`.
class IconSet {
public:
    /// nullopt with `error` set when the file is missing or not an icon collection.
    static std::optional<IconSet> Load(const std::string& path, std::string& error);

    bool Has(const std::string& name) const { return Body(name) != nullptr; }
    /// A complete SVG document of the icon drawn in white, or nullopt for an unknown name.
    std::optional<std::string> WhiteSvg(const std::string& name) const;

private:
    const nlohmann::json* Body(const std::string& name) const;

    nlohmann::json icons_;
    nlohmann::json aliases_;
    int width_ = 512, height_ = 512;
};

}  // namespace tools
