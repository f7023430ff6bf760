/*
 * Checks that ParseJson keeps member order, enforces its byte and depth limits, and reports
 * refusal through an empty result with an error text.
 */
#include "platform/json/JsonParse.h"

#include <gtest/gtest.h>

using engine::JsonLimits;
using engine::ParseJson;

namespace {

std::string Nested(int depth) {
    // Nested(3) gives "[[[]]]", which is valid JSON of depth 3.
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonParse, KeepsMemberOrderAsWritten) {
    const auto result = ParseJson(R"({"zeta":1,"alpha":{"b":2,"a":3},"mid":[1,2]})");
    ASSERT_TRUE(result);
    EXPECT_EQ(result.value->dump(), R"({"zeta":1,"alpha":{"b":2,"a":3},"mid":[1,2]})");
}

TEST(JsonParse, RefusesBadTextWithAReasonInsteadOfThrowing) {
    // The texts cover empty input, unclosed and surplus brackets, a missing value, a cut word, a
    // short escape and bytes that are not UTF-8.
    for (const char* text : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}}", "\"\\u12\"", "\xff\xfe"}) {
        SCOPED_TRACE(text);
        const auto result = ParseJson(text);
        EXPECT_FALSE(result);
        EXPECT_FALSE(result.error.empty());
    }
}

TEST(JsonParse, SizeBoundIsInclusive) {
    // One bracket, 98 spaces and one bracket: spaces count towards the limit too.
    const std::string text = "[" + std::string(98, ' ') + "]";  // 100 bytes
    EXPECT_TRUE(ParseJson(text, {.maxBytes = 100}));
    const auto refused = ParseJson(text, {.maxBytes = 99});
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("limit"), std::string::npos);
}

TEST(JsonParse, DepthBoundCountsOnlyRealNesting) {
    const JsonLimits limits{.maxDepth = 8};
    EXPECT_TRUE(ParseJson(Nested(8), limits));
    EXPECT_FALSE(ParseJson(Nested(9), limits));
    // Nine objects, a to i, one more than allowed: braces count like brackets.
    EXPECT_FALSE(ParseJson(R"({"a":{"b":{"c":{"d":{"e":{"f":{"g":{"h":{"i":1}}}}}}}}})", limits));
    // Brackets inside strings, escaped quotes included, are text, not nesting.
    EXPECT_TRUE(ParseJson(R"(["[[[[[[[[[[[[", "\"[[[[[[[[[[[[[[", "{{{{{{{{{{{{{"])", limits));
    // A hostile depth is refused quickly rather than recursing.
    EXPECT_FALSE(ParseJson(Nested(1'000'000)));
}

}  // namespace
