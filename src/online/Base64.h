#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Base64 {

/// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
std::string Encode(std::string_view bytes);
/// The bytes of standard Base64 text; white space is skipped. Nullopt for any other
/// character, a bad length or misplaced padding.
std::optional<std::string> Decode(std::string_view text);

}  // namespace Base64
