#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

/// Typed UTF-8 made fit for a text field: malformed bytes and control characters dropped,
/// and the Arabic forms that Arabic keyboard layouts send for Persian letters replaced by
/// the Persian ones (ي U+064A and ى U+0649 by ی U+06CC, ك U+0643 by ک U+06A9), so that a
/// name typed on either layout is the same text.
std::string SanitizeTypedText(std::string_view utf8);

/// Characters (code points) of well-formed UTF-8.
size_t CountCharacters(std::string_view utf8);

/// Removes the last character (code point); false when the text is empty.
bool EraseLastCharacter(std::string& utf8);

/// The first `count` characters of well-formed UTF-8.
std::string_view FirstCharacters(std::string_view utf8, size_t count);

}  // namespace engine
