#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "presentation/GameFonts.h"
#include "platform/text/TextRequest.h"

namespace Korvel::system::Language {

/// One entry of a language's text table.
struct Data {
    std::string name;
    std::string value;
};

}  // namespace Korvel::system::Language

/// A font material: one of the looks the text engine paints, sized to the label that
/// uses it so that an outline reads the same at every font size.
struct FontMaterial {
    enum class Look { Plain, BlackOutlineShadow, PlainBlack };
    Look look = Look::Plain;

    /// The look for a font of `fontSize`, outline and shadow in the same units (canvas or
    /// world units alike: they keep the proportions of the engine's preset).
    engine::TextStyle At(float fontSize) const;
    bool operator==(const FontMaterial&) const = default;
};

/// One language: its font, its font materials (one per `MaterialLanguage` slot, in slot
/// order) and its text table (one category per `Language::Category`, in id order).
struct LanguageData {
    struct Font {
        std::string name;
        FontMaterial material;
    };
    struct Category {
        std::string name;
        std::vector<Korvel::system::Language::Data> words;
    };
    /// Which file of the Vazirmatn package the language draws with.
    struct FontFile {
        FontWeight weight = FontWeight::Regular;
        DigitShapes digits = DigitShapes::Persian;
    };

    std::string file;  // where the table was read from, for messages
    FontFile fontFile;
    /// The text engine's id of the font, once LanguageMainData::LoadFonts has run.
    engine::FontId font = engine::kNoFont;
    std::vector<Font> materials;
    std::vector<Category> categories;
};

/// Reads and validates one language file: known members only, every category and every id
/// of it present exactly once, every text a non-empty string, the three material slots and
/// a known font. Nullopt with `error` = "<file>: <place in the file>: <reason>".
std::optional<LanguageData> LoadLanguageData(const std::filesystem::path& file, std::string& error);
/// The same from text already read; `file` only names it in messages.
std::optional<LanguageData> ParseLanguageData(const std::string& text, const std::string& file, std::string& error);
