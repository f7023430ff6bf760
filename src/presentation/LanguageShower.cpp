#include "presentation/LanguageShower.h"

#include <cstdio>

#include "platform/core/Log.h"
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
        label->style = look.At(label->fontSize);
    }
}

namespace {

// Code points of UTF-8 text; a malformed or truncated sequence gives U+FFFD and the next
// byte starts afresh.
std::vector<char32_t> Decode(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char lead = static_cast<unsigned char>(s[i]);
        int length = lead < 0x80             ? 1
                     : (lead & 0xE0) == 0xC0 ? 2
                     : (lead & 0xF0) == 0xE0 ? 3
                     : (lead & 0xF8) == 0xF0 ? 4
                                             : 0;
        char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const unsigned char next = i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0;
            if ((next & 0xC0) != 0x80) {
                length = 0;
                break;
            }
            cp = cp << 6 | (next & 0x3F);
        }
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (length == 0 || cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

}  // namespace

std::vector<std::string> LanguageShower::UniCodeLines(std::string_view utf8) {
    std::vector<std::string> lines;
    auto add = [&](unsigned unit) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%04X", unit);
        lines.push_back(std::string(utf8) + "_\\u" + hex);
    };
    // A character beyond the basic plane is two UTF-16 units, each listed on its own.
    for (char32_t cp : Decode(utf8)) {
        if (cp < 0x10000) {
            add(cp);
        } else {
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
