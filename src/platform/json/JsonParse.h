#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Bounds for JSON read from outside (replies, saved texts, settings files).
struct JsonLimits {
    std::size_t maxBytes = 8u << 20;  ///< longest text accepted
    int maxDepth = 64;                ///< deepest nesting of arrays and objects
};

struct JsonParseResult {
    std::optional<nlohmann::ordered_json> value;  ///< empty when the text was refused
    std::string error;                            ///< why it was refused
    explicit operator bool() const { return value.has_value(); }
};

/// Parses `text` within `limits`. Never throws: a refused text gives an empty value and a
/// reason. Members keep the order of the text.
JsonParseResult ParseJson(std::string_view text, const JsonLimits& limits = {});

}  // namespace engine
