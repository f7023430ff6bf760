#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// Text with its colour tags taken out: the characters in logical order and the colour of
/// each one.
struct RichText {
    std::u32string text;
    std::vector<Color> colors;
};

/// Decodes UTF-8 (malformed bytes become U+FFFD) and resolves the colour tags
/// <color=#RGB>, <color=#RGBA>, <color=#RRGGBB>, <color=#RRGGBBAA>, <color=name> (name
/// optionally quoted) and </color>. Tags nest; a tag that is not well formed stays as text;
/// a </color> with nothing open is dropped. A tag colour replaces the base colour's RGB and
/// multiplies its alpha. "\r\n" and the two characters "\n" become line breaks, as authored
/// texts write them.
RichText ParseRichText(std::string_view utf8, Color base);

}  // namespace engine
