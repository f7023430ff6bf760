/*
 * Applies the current language's text, font and material to up to two labels, asking the
 * LanguageController singleton for each. Separately, it can list a label's characters as UTF-16
 * codes.
 */
#include "presentation/LanguageShower.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/ui/Text.h"
#include "presentation/LanguageController.h"

void LanguageShower::ShowValue() {
    LanguageController* language = LanguageController::Instance();
    if (!language) {
        engine::Log::Error("LanguageShower " + gameObject().Path() + ": no LanguageController");
        return;
    }
    const FontMaterial look = language->GetMaterial(material);
    for (engine::Text* label : {text.get(), text2.get()}) {
        if (!label) continue;
        if (changeText) label->SetText(language->GetString(type));
        label->font = language->GetFont(static_cast<int>(type));
        // The material is resolved per label because it depends on that label's font size.
        label->style = look.At(label->fontSize);
    }
}

std::vector<std::string> LanguageShower::UniCodeLines(std::string_view utf8) {
    std::vector<std::string> lines;
    auto add = [&](unsigned unit) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", unit);
        lines.push_back(std::string(utf8) + "_\\u" + hex);
    };
    // A character beyond the basic plane is two UTF-16 units, each listed on its own.
    for (size_t i = 0; i < utf8.size();) {
        // Decoding moves `i` past the character, which is why the loop has no step of its own.
        const char32_t cp = engine::DecodeUtf8(utf8, i);
        if (cp < 0x10000) {
            add(cp);
        } else {
            // U+1F600 leaves 0xF600 after the subtraction: the upper bits give D83D, the lower ten
            // DE00.
            add(0xD800 + ((cp - 0x10000) >> 10));
            add(0xDC00 + ((cp - 0x10000) & 0x3FF));
        }
    }
    return lines;
}

void LanguageShower::PrintUniCode() const {
    if (!text) return;
    for (const std::string& line : UniCodeLines(text->text())) engine::Log::Info(line);
}
