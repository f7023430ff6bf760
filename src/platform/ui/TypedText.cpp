#include "platform/ui/TypedText.h"

#include <cstdint>

namespace engine {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The code point starting at `i` and its length in bytes; length 0 for malformed input.
std::pair<char32_t, size_t> Decode(std::string_view s, size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t length;
    char32_t cp;
    if (c < 0x80) return {c, 1};
    if ((c & 0xE0) == 0xC0) {
        length = 2;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4;
        cp = c & 0x07;
    } else
        return {0, 0};
    if (i + length > s.size()) return {0, 0};
    for (size_t k = 1; k < length; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if (!IsContinuation(b)) return {0, 0};
        cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr char32_t kMinimum[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMinimum[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
    return {cp, length};
}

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
        auto [cp, length] = Decode(utf8, i);
        if (length == 0) {
            ++i;
            continue;
        }
        i += length;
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

std::string_view FirstCharacters(std::string_view utf8, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < utf8.size(); ++i)
        if (!IsContinuation(static_cast<unsigned char>(utf8[i])) && seen++ == count) return utf8.substr(0, i);
    return utf8;
}

}  // namespace engine
