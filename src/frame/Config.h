#pragma once
#include <optional>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Sprite.h"

namespace engine {
class ContentReader;
class SpriteAtlas;
}  // namespace engine
class UiTheme;

/// The shared look of the forge screens: the arrows that mark a stat rising or falling,
/// the colours of a better and a worse value, and one colour per equipment era.
struct Config {
    static constexpr const char* AssetName = "Config";

    engine::Sprite arrowUp;
    engine::Sprite arrowDown;
    engine::Color trueColor{0, 1, 0, 1};
    engine::Color falseColor{1, 0, 0, 1};
    std::vector<engine::Color> stageClrs{engine::Color::White()};

    /// Reads the "Config" content file (arrow sprite names, "#RRGGBB[AA]" colours); the era
    /// colours are the theme's, so the palette lives in one place. Sprite names must be in
    /// `atlas` when one is given. Every problem is recorded in `reader`; nullopt then.
    static std::optional<Config> Load(engine::ContentReader& reader, const UiTheme& theme,
                                      const engine::SpriteAtlas* atlas);
};
