#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

/// The member of `object` named `name`, letter case ignored (ASCII); an exact match wins
/// over a case-folded one. Null when `object` is not an object or has no such member.
const Json* FindMember(const Json& object, std::string_view name);

/// Typed reads: each sets `out` and returns true when `value` has the right type (and, for
/// integers, fits); otherwise leaves `out` as it was and returns false. An integer field
/// accepts a whole-valued float (3.0); a float field accepts any number.
bool ReadValue(const Json& value, int& out);
bool ReadValue(const Json& value, std::int64_t& out);
bool ReadValue(const Json& value, float& out);
bool ReadValue(const Json& value, double& out);
bool ReadValue(const Json& value, bool& out);
bool ReadValue(const Json& value, std::string& out);

/// Enumerations are written as integers.
template <typename E>
requires std::is_enum_v<E>
bool ReadValue(const Json& value, E& out) {
    using U = std::underlying_type_t<E>;
    std::int64_t raw = 0;
    if (!ReadValue(value, raw)) return false;
    if (!std::in_range<U>(raw)) return false;
    out = static_cast<E>(raw);
    return true;
}

/// An array is taken whole or not at all: one element of the wrong type keeps `out`.
template <typename T>
bool ReadValue(const Json& value, std::vector<T>& out) {
    if (!value.is_array()) return false;
    std::vector<T> items;
    items.reserve(value.size());
    for (const Json& element : value) {
        T item{};
        if (!ReadValue(element, item)) return false;
        items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
}

/// An object of same-typed members, taken whole or not at all.
template <typename T>
bool ReadValue(const Json& value, std::map<std::string, T>& out) {
    if (!value.is_object()) return false;
    std::map<std::string, T> items;
    for (const auto& [key, element] : value.items()) {
        T item{};
        if (!ReadValue(element, item)) return false;
        items.emplace(key, std::move(item));
    }
    out = std::move(items);
    return true;
}

/// Reads member `name` (case ignored) of `object` into `field`; a missing member or one of
/// the wrong type keeps the field's current (default) value. Returns whether it was read.
template <typename T>
bool ReadField(const Json& object, std::string_view name, T& field) {
    const Json* member = FindMember(object, name);
    return member && ReadValue(*member, field);
}

}  // namespace engine
