#include "platform/json/JsonParse.h"

namespace engine {
namespace {

// Deepest nesting of the text, counted before parsing so that a hostile text cannot make
// the parser or the value's destructor recurse without bound. Stops early past `limit`.
int NestingDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            if (++depth > deepest && (deepest = depth) > limit) return deepest;
        } else if (c == ']' || c == '}')
            --depth;
    }
    return deepest;
}

}  // namespace

JsonParseResult ParseJson(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        return {std::nullopt, "text of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                                  std::to_string(limits.maxBytes)};
    if (NestingDepth(text, limits.maxDepth) > limits.maxDepth)
        return {std::nullopt, "nesting deeper than " + std::to_string(limits.maxDepth)};
    try {
        return {nlohmann::ordered_json::parse(text), {}};
    } catch (const nlohmann::json::exception& e) {
        return {std::nullopt, e.what()};
    }
}

}  // namespace engine
