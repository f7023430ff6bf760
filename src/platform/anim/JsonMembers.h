#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

namespace engine {

/// The first member of `object` that is not among `known`, or "" when all are known. The
/// animation readers refuse such members, so that a misspelt key in a content file is an
/// error and not a silent default.
inline std::string UnknownMember(const nlohmann::json& object, std::initializer_list<std::string_view> known) {
    for (const auto& [key, value] : object.items()) {
        bool found = false;
        for (std::string_view k : known) found = found || key == k;
        if (!found) return key;
    }
    return {};
}

/// Sets `error` and returns false, so that a reader can `return Fail(error, "...")`.
inline bool Fail(std::string& error, std::string why) {
    error = std::move(why);
    return false;
}

}  // namespace engine
