/*
 * Decodes whole strings through DecodeUtf8, which returns one code point per call and moves the
 * index past the bytes it used, and compares the result with the expected UTF-32 text.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Utf8.h"

namespace {

std::u32string DecodeAll(std::string_view utf8) {
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const size_t before = i;
        out += engine::DecodeUtf8(utf8, i);
        // Each call must advance the index and stay inside the text. Without this check a decoder
        // that stands still would loop forever; the marker text makes the comparison fail instead.
        if (i <= before || i > utf8.size()) return U"<bad step>";
    }
    return out;
}

}  // namespace

TEST(Utf8Test, DecodesEveryLengthAtItsLimits) {
    struct Case {
        const char* utf8;
        std::u32string expected;
    };
    // The rows for two, three and four bytes pair the lowest and highest code point of that
    // length, such as U+0080 and U+07FF.
    const Case cases[] = {
        {"A\x7F", U"A\u007F"},
        {"\xC2\x80\xDF\xBF", U"\u0080\u07FF"},
        {"\xE0\xA0\x80\xEF\xBF\xBF", U"\u0800\uFFFF"},
        {"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF", U"\U00010000\U0010FFFF"},
        {"\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85", U"\u0633\u0644\u0627\u0645"},  // سلام
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeAll(c.utf8), c.expected) << c.utf8;
}

// Each malformed sequence costs one U+FFFD per byte skipped, and decoding resumes at the
// very next byte, so text after a bad byte is never swallowed.
TEST(Utf8Test, MalformedBytesBecomeReplacementsAndDecodingResumes) {
    struct Case {
        const char* name;
        std::string utf8;
        std::u32string expected;
    };
    // Literals are split before a letter such as "a" because a hex escape would otherwise take it
    // as another digit.
    const Case cases[] = {
        {"lone continuation", "\x80" "a", U"\uFFFD" "a"},
        {"invalid lead", "\xFF\xF8" "a", U"\uFFFD\uFFFD" "a"},
        {"overlong two bytes", "\xC0\xAF", U"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"overlong four bytes", "\xF0\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut short at the end", "a\xE2\x82", U"a\uFFFD\uFFFD"},
        {"interrupted by a letter", "\xE2" "A\xD8\xB3", U"\uFFFD" "A\u0633"},
        {"NUL is a character", std::string("\0a", 2), std::u32string(U"\0a", 2)},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeAll(c.utf8), c.expected) << c.name;
}
