#pragma once
#include <cstddef>
#include <string_view>

namespace engine {

/// U+FFFD, what every malformed sequence decodes to.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Decodes the code point of `utf8` that starts at byte `i` (which must be inside the text)
/// and moves `i` past it. A malformed, truncated or overlong sequence, a surrogate or a value
/// above U+10FFFF gives U+FFFD and moves `i` on by one byte only, so decoding resumes at the
/// next byte.
char32_t DecodeUtf8(std::string_view utf8, size_t& i);

}  // namespace engine
