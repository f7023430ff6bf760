/*
 * Reads hex colour text into bytes and derives the float form from those bytes, so both forms
 * accept exactly the same texts.
 */
#include "platform/render/HexColor.h"

#include <charconv>

namespace engine {

std::optional<Rgba8> ParseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    unsigned value = 0;
    const char* begin = text.data() + 1;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value, 16);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    // Text without alpha counts as opaque: "#FF8000" reads as 0xFF8000 and becomes 0xFF8000FF,
    // which puts red in the top byte either way.
    if (text.size() == 7) value = (value << 8) | 0xFF;
    return Rgba8{uint8_t(value >> 24), uint8_t(value >> 16), uint8_t(value >> 8), uint8_t(value)};
}

std::optional<Color> ParseHexColorValue(std::string_view text) {
    auto rgba = ParseHexColor(text);
    if (!rgba) return std::nullopt;
    return Color{rgba->r / 255.f, rgba->g / 255.f, rgba->b / 255.f, rgba->a / 255.f};
}

}  // namespace engine
