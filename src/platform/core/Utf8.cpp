/*
 * Decodes one UTF-8 code point per call: the lead byte gives the length, the following bytes add
 * six bits each, and the result is checked before the index moves past it.
 */
#include "platform/core/Utf8.h"

#include <cstdint>

namespace engine {

char32_t DecodeUtf8(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(s[k]); };
    const uint8_t lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    size_t length = 0;
    char32_t cp = 0, min = 0;
    // E2 82 AC has length 3 and starts as 0x2, grows to 0x82 and ends as 0x20AC. `min` is the
    // smallest value that needs this length.
    if ((lead & 0xE0) == 0xC0) length = 2, cp = lead & 0x1F, min = 0x80;
    else if ((lead & 0xF0) == 0xE0) length = 3, cp = lead & 0x0F, min = 0x800;
    else if ((lead & 0xF8) == 0xF0) length = 4, cp = lead & 0x07, min = 0x10000;
    // Length is still 0 for a stray continuation byte or a lead of 0xF8 and above.
    if (length == 0 || length > s.size() - i) {
        ++i;
        return kReplacementCharacter;
    }
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // C0 80 decodes to 0, below the minimum of 0x80, and is refused as overlong.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return kReplacementCharacter;
    }
    i += length;
    return cp;
}

}  // namespace engine
