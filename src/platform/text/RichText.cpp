/*
 * Turns marked-up UTF-8 into parallel arrays of characters and colours. ParseRichText walks the
 * bytes once, and at each '<' lets ReadTag decide whether a colour opens, closes or the character
 * is plain text. Open colours sit on a stack whose top colours the characters that follow, with
 * the base colour used when it is empty.
 */
#include "platform/text/RichText.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>
#include <utility>

#include "platform/core/Utf8.h"

namespace engine {
namespace {

// Takes lower-case digits only, as ReadTag has already lowered the tag. Empty input gives 0 and
// long input wraps; ParseColor rejects both by their length.
std::optional<unsigned> ParseHex(std::string_view digits) {
    unsigned value = 0;
    for (char c : digits) {
        const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                      : (c >= 'a' && c <= 'f')                    ? c - 'a' + 10
                                                                  : -1;
        if (d < 0) return std::nullopt;
        value = value * 16 + static_cast<unsigned>(d);
    }
    return value;
}

// Lower-cased `value` of a tag: "#..." hex or a colour name.
std::optional<Color> ParseColor(std::string_view value) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        auto v = ParseHex(hex);
        if (!v) return std::nullopt;
        // For "f80" the digits widen to ff, 88 and 00, giving 0xFF8800.
        const auto nibbles = [&](int count) {  // #RGB(A): each digit doubled
            unsigned wide = 0;
            for (int k = count - 1; k >= 0; --k) wide = (wide << 8) | (((*v >> (4 * k)) & 0xF) * 0x11);
            return wide;
        };
        switch (hex.size()) {
            case 3: return Color::FromHex(nibbles(3));
            case 4: return Color::FromHex(nibbles(4), true);
            case 6: return Color::FromHex(*v);
            case 8: return Color::FromHex(*v, true);
            default: return std::nullopt;
        }
    }
    // The CSS colour keywords that rich-text markup commonly uses, with their CSS values.
    static constexpr std::array<std::pair<std::string_view, unsigned>, 25> kNamed{{
        {"black", 0x000000},  {"white", 0xFFFFFF},     {"red", 0xFF0000},    {"green", 0x008000},
        {"lime", 0x00FF00},   {"blue", 0x0000FF},      {"yellow", 0xFFFF00}, {"orange", 0xFFA500},
        {"purple", 0x800080}, {"grey", 0x808080},      {"gray", 0x808080},   {"silver", 0xC0C0C0},
        {"cyan", 0x00FFFF},   {"aqua", 0x00FFFF},      {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF},
        {"brown", 0xA52A2A},  {"maroon", 0x800000},    {"olive", 0x808000},  {"navy", 0x000080},
        {"teal", 0x008080},   {"darkblue", 0x00008B},  {"lightblue", 0xADD8E6}, {"pink", 0xFFC0CB},
        {"gold", 0xFFD700},
    }};
    for (const auto& [name, rgb] : kNamed)
        if (name == value) return Color::FromHex(rgb);
    return std::nullopt;
}

enum class TagKind { None, Open, Close };

// The tag starting at s[i] == '<'; on success `end` is one past its '>'.
TagKind ReadTag(std::string_view s, size_t i, size_t& end, Color& color) {
    // Counted from '<' to '>', so a stray '<' far ahead of some later '>' stays text.
    constexpr size_t kLongestTag = 32;
    const size_t close = s.find('>', i);
    if (close == std::string_view::npos || close - i > kLongestTag) return TagKind::None;
    std::string body;
    for (char c : s.substr(i + 1, close - i - 1)) body += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Set even when the body turns out to be no tag; the caller uses it only for Open and Close.
    end = close + 1;
    if (body == "/color") return TagKind::Close;
    constexpr std::string_view kOpen = "color=";
    if (body.starts_with(kOpen)) {
        if (auto parsed = ParseColor(std::string_view(body).substr(kOpen.size()))) {
            color = *parsed;
            return TagKind::Open;
        }
    }
    return TagKind::None;
}

}  // namespace

RichText ParseRichText(std::string_view s, Color base) {
    RichText out;
    out.text.reserve(s.size());
    out.colors.reserve(s.size());
    std::vector<Color> open;
    const auto current = [&] { return open.empty() ? base : open.back(); };
    // Adds to both arrays together, so text[i] and colors[i] describe the same character.
    const auto emit = [&](char32_t c) {
        out.text.push_back(c);
        out.colors.push_back(current());
    };
    for (size_t i = 0; i < s.size();) {
        const char c = s[i];
        if (c == '<') {
            size_t end = i;
            Color tag;
            const TagKind kind = ReadTag(s, i, end, tag);
            if (kind == TagKind::Open) {
                // Alpha multiplies the base colour, not the enclosing tag: 0.5 inside another tag
                // over a base of 0.5 gives 0.25. The RGB replaces whatever was open.
                open.push_back({tag.r, tag.g, tag.b, tag.a * base.a});
                i = end;
                continue;
            }
            if (kind == TagKind::Close) {
                if (!open.empty()) open.pop_back();
                i = end;
                continue;
            }
        } else if (c == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            emit(U'\n');
            i += 2;
            continue;
        } else if (c == '\r') {
            // A lone carriage return also breaks the line, and a "\r\n" pair counts as one break.
            emit(U'\n');
            i += (i + 1 < s.size() && s[i + 1] == '\n') ? 2 : 1;
            continue;
        }
        // A '<' that opened no valid tag also arrives here and is kept as a character. The loop
        // relies on DecodeUtf8 moving i forward.
        emit(DecodeUtf8(s, i));
    }
    return out;
}

}  // namespace engine
