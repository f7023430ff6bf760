#pragma once
#include <filesystem>

#include "platform/text/TextRequest.h"

namespace engine {
class TextEngine;
}

enum class FontWeight { Regular, Bold };
/// Persian: the font draws the ASCII digits 0-9 as Persian digits, so numbers formatted by
/// code read as a Persian reader expects without changing any text (bidi treats them as the
/// same European numbers either way). Latin: ASCII digits drawn as such.
enum class DigitShapes { Persian, Latin };

/// The game's font, Vazirmatn (npm package "vazirmatn"), as registered font ids: regular
/// and bold, each with Latin and with Persian digits (kNoFont for a file that could not be
/// read). The engine draws whatever fonts it is given; the game names its own here.
struct GameFonts {
    engine::FontId regular = engine::kNoFont, bold = engine::kNoFont;
    engine::FontId regularPersianDigits = engine::kNoFont, boldPersianDigits = engine::kNoFont;

    /// Registers the four faces from the npm packages folder (the one holding vazirmatn/).
    static GameFonts Load(engine::TextEngine& text, const std::filesystem::path& npmModules);
    /// A Vazirmatn file inside the font's package folder (node_modules/vazirmatn).
    static std::filesystem::path File(const std::filesystem::path& packageDir, FontWeight weight,
                                      DigitShapes digits = DigitShapes::Persian);

    bool Complete() const {
        return regular != engine::kNoFont && bold != engine::kNoFont && regularPersianDigits != engine::kNoFont &&
               boldPersianDigits != engine::kNoFont;
    }
};
