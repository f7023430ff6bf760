/*
 * Converts between raw bytes and Base64 text by packing 24 bits at a time into an integer, as
 * three bytes on one side and four 6-bit values on the other. Encode reads the alphabet directly,
 * while Decode uses the reverse table built from it at compile time, so the two cannot disagree.
 * Decode returns nothing at the first violation, never a partial result.
 */
#include "online/Base64.h"

#include <array>
#include <cstdint>

namespace Base64 {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int8_t Invalid = -1;

constexpr std::array<int8_t, 256> MakeValues() {
    std::array<int8_t, 256> values{};
    values.fill(Invalid);
    for (int i = 0; i < 64; ++i) values[static_cast<uint8_t>(Alphabet[i])] = static_cast<int8_t>(i);
    return values;
}
constexpr auto Values = MakeValues();

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Encode(std::string_view bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The casts to uint8_t keep a byte above 127 from being sign-extended over its neighbours'
        // bits where char is signed.
        const uint32_t n = uint32_t(uint8_t(bytes[i])) << 16 | uint32_t(uint8_t(bytes[i + 1])) << 8 | uint8_t(bytes[i + 2]);
        out += Alphabet[n >> 18];
        out += Alphabet[(n >> 12) & 63];
        out += Alphabet[(n >> 6) & 63];
        out += Alphabet[n & 63];
    }
    const size_t rest = bytes.size() - i;
    // A remainder of one byte gives two characters and "==", two bytes give three and "=". For "M"
    // (0x4D), n is 0x4D0000, whose top 6-bit values 19 and 16 give "TQ==".
    if (rest > 0) {
        uint32_t n = uint32_t(uint8_t(bytes[i])) << 16;
        if (rest == 2) n |= uint32_t(uint8_t(bytes[i + 1])) << 8;
        out += Alphabet[n >> 18];
        out += Alphabet[(n >> 12) & 63];
        out += rest == 2 ? Alphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    uint32_t group = 0;
    int filled = 0, padding = 0;
    for (char c : text) {
        if (IsSpace(c)) continue;
        if (c == '=') {
            // Padding only fills the last one or two places of the final group.
            if (filled < 2) return std::nullopt;
            ++padding;
            // A padding place still shifts in six zero bits, so the real bytes land where a full
            // group has them.
            group <<= 6;
            if (++filled == 4) {
                out += static_cast<char>(group >> 16);
                if (padding == 1) out += static_cast<char>((group >> 8) & 0xFF);
                group = 0;
                filled = 0;
            }
            continue;
        }
        const int8_t value = Values[static_cast<uint8_t>(c)];
        // Since padding is never reset, data after a padded group is refused too.
        if (value == Invalid || padding > 0) return std::nullopt;
        group = group << 6 | static_cast<uint32_t>(value);
        if (++filled == 4) {
            out += static_cast<char>(group >> 16);
            out += static_cast<char>((group >> 8) & 0xFF);
            out += static_cast<char>(group & 0xFF);
            group = 0;
            filled = 0;
        }
    }
    // A group left incomplete is an error, so "TQ" without its padding fails, while empty text
    // decodes to an empty string.
    if (filled != 0) return std::nullopt;
    return out;
}

}  // namespace Base64
