#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace tools {

/// An icon collection in Iconify's JSON form: each icon is an SVG body on the collection's
/// view box (or its own). The game-icons set draws in `currentColor`; the coloured
/// fluent-emoji-flat set carries its own colours.
class IconSet {
public:
    /// nullopt with `error` set when the file is missing or not an icon collection.
    static std::optional<IconSet> Load(const std::string& path, std::string& error);

    bool Has(const std::string& name) const { return Body(name) != nullptr; }
    /// A complete SVG document of the icon drawn in white, or nullopt for an unknown name.
    std::optional<std::string> WhiteSvg(const std::string& name) const;
    /// A complete SVG document of the icon in its own colours, or nullopt for an unknown name.
    std::optional<std::string> Svg(const std::string& name) const;

private:
    /// The icon's record (body and optional own size), following aliases.
    const nlohmann::json* Icon(const std::string& name) const;
    const nlohmann::json* Body(const std::string& name) const;
    std::string Document(const nlohmann::json& icon, std::string body) const;

    nlohmann::json icons_;
    nlohmann::json aliases_;
    int width_ = 512, height_ = 512;
};

}  // namespace tools
