/*
 * Converts between raw bytes and Base64 text through libsodium, using its padded standard variant
 * in both directions.
 */
#include "online/Base64.h"

#include <sodium.h>

namespace Base64 {

std::string Encode(std::string_view bytes) {
    const size_t capacity = sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    std::string out(capacity, '\0');
    sodium_bin2base64(out.data(), capacity, reinterpret_cast<const unsigned char*>(bytes.data()),
                      bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    out.resize(capacity - 1);  // the terminating zero
    return out;
}

std::optional<std::string> Decode(std::string_view text) {
    // Four characters give at most three bytes, and the extra 3 covers an incomplete last group: 5
    // characters reserve 6 bytes.
    std::string out(text.size() / 4 * 3 + 3, '\0');
    size_t length = 0;
    const char* end = nullptr;
    // With an end pointer given, libsodium can succeed before the text is used up, so the end is
    // compared too.
    if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(),
                          " \t\r\n", &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    out.resize(length);
    return out;
}

}  // namespace Base64
