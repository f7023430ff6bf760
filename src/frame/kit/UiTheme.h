#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

/// The one palette and set of sizes of every screen, read from assets/style.json (the
/// same file the picture baker reads). Unknown names give a loud magenta and a logged
/// error, so a typo shows on screen instead of hiding.
class UiTheme {
public:
    /// nullopt with `error` set when the file is missing or not a style file.
    static std::optional<UiTheme> Load(const std::filesystem::path& styleFile, std::string& error);

    engine::Color Color(const std::string& name) const;
    /// The colour of an equipment era (0-based); the last colour for eras past the list.
    engine::Color EraColor(int era) const;
    const std::vector<engine::Color>& eraColors() const { return eras_; }
    engine::Color CurrencyColor(const std::string& currencyName) const;
    float Size(const std::string& name) const;

private:
    std::map<std::string, engine::Color, std::less<>> palette_;
    std::map<std::string, engine::Color, std::less<>> currencies_;
    std::map<std::string, float, std::less<>> sizes_;
    std::vector<engine::Color> eras_;
};
