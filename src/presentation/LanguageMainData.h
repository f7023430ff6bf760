#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/SaveNumber.h"
#include "presentation/LanguageData.h"

namespace engine {
class TextEngine;
}

/// Every language the game can show, the names of the material slots and of the text
/// ids, and which language is current.
struct LanguageMainData {
    struct Category {
        std::string name;
        std::vector<std::string> words;
    };

    /// The names of the material slots, in slot order.
    std::vector<std::string> materials;
    std::vector<LanguageData> datas;
    /// The names of the categories and of their entries, in id order.
    std::vector<Category> categories;
    /// The index of the current language in `datas`, kept in the save blob as
    /// "Language_Value"; its default is the one the language list names.
    Korvel::Tool::Number::SaveNumber index;
    /// The parts of the last id looked up.
    int value = 0, indexCategory = 0, indexItem = 0;

    /// Registers each language's font with the text engine (Vazirmatn from its package
    /// folder). False, with the file logged, when one cannot be read; that language then
    /// draws with no font.
    bool LoadFonts(engine::TextEngine& text, const std::filesystem::path& vazirmatnPackage);
};

/// Reads `languages.json` in the folder ({"languages": ["fa", ...], "default": 0}) and the
/// table of each language it names ("fa" -> fa.json beside it). Nullopt with `error` set
/// when any file is missing or faulty.
std::optional<LanguageMainData> LoadLanguageMainData(const std::filesystem::path& textsFolder,
                                                     std::string& error);
