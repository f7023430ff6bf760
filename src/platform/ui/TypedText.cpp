/*
 * Cleans typed UTF-8 and counts, cuts and shortens it by code point. SanitizeTypedText decodes and
 * encodes again; the other functions only look for bytes that start a character, so they rely on
 * well-formed input. A letter followed by a separate combining mark counts as two.
 */
#include "platform/ui/TypedText.h"

#include <cstdint>

#include "platform/core/Utf8.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Writes one to four bytes by the size of the code point: U+06CC becomes 0xDB 0x8C.
void Append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::string SanitizeTypedText(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        // Moves i past what it read; the loop has no other step.
        char32_t cp = DecodeUtf8(utf8, i);
        // Malformed bytes are dropped, not shown as replacement marks.
        if (cp == kReplacementCharacter && utf8.substr(start, 3) != "\xEF\xBF\xBD") continue;
        // Tabs and line breaks go too, so the result stays on one line.
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) continue;
        if (cp == 0x064A || cp == 0x0649) cp = 0x06CC;
        if (cp == 0x0643) cp = 0x06A9;
        Append(out, cp);
    }
    return out;
}

size_t CountCharacters(std::string_view utf8) {
    size_t n = 0;
    for (char c : utf8)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

bool EraseLastCharacter(std::string& utf8) {
    if (utf8.empty()) return false;
    size_t i = utf8.size() - 1;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(utf8[i]))) --i;
    utf8.erase(i);
    return true;
}

// Cuts where character number count + 1 starts, so 0 gives an empty view. The result points into
// the caller's storage.
std::string_view FirstCharacters(std::string_view utf8, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i)
        if (!IsContinuation(static_cast<unsigned char>(utf8[i])) && seen++ == count) return utf8.substr(0, i);
    return utf8;
}

}  // namespace engine
