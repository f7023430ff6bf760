/*
 * Finds members of a JSON object by name and reads values into C++ types without throwing on a
 * wrong type. Each read checks the type and range first and assigns last, which is what lets
 * callers keep a default in `out` when a read fails. The integer overloads share one template; the
 * float read goes through the double one.
 */
#include "platform/json/JsonFields.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Folds ASCII letters only; other bytes, including those of UTF-8 sequences, must match
        // exactly.
        const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

template <typename I>
bool ReadInteger(const Json& value, I& out) {
    constexpr auto lo = std::numeric_limits<I>::min();
    constexpr auto hi = std::numeric_limits<I>::max();
    // Must come before the signed test: the library also reports unsigned numbers as integers, and
    // a value above the int64 range would wrap in the signed read.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(hi)) return false;
        out = static_cast<I>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < lo || v > hi) return false;
        out = static_cast<I>(v);
        return true;
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // The bounds are -2^(n-1) .. 2^(n-1) exclusive, both exact in a double.
        if (!std::isfinite(v) || std::trunc(v) != v || v < static_cast<double>(lo) ||
            v >= -static_cast<double>(lo))
            return false;
        out = static_cast<I>(v);
        return true;
    }
    return false;
}

}  // namespace

const Json* FindMember(const Json& object, std::string_view name) {
    if (!object.is_object()) return nullptr;
    const Json* folded = nullptr;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() == name) return &*it;
        // Keeps the first case-folded match but goes on looking, since an exact one may follow:
        // with "Name" before "name", asking for "name" returns the second.
        if (!folded && EqualsIgnoreCase(it.key(), name)) folded = &*it;
    }
    return folded;
}

bool ReadValue(const Json& value, int& out) {
    return ReadInteger(value, out);
}
bool ReadValue(const Json& value, std::int64_t& out) {
    return ReadInteger(value, out);
}

bool ReadValue(const Json& value, double& out) {
    if (!value.is_number()) return false;
    out = value.get<double>();
    return true;
}

bool ReadValue(const Json& value, float& out) {
    double wide = 0;
    // Converting a double beyond the float range is undefined, so 1e39 is refused before the cast.
    if (!ReadValue(value, wide) || std::abs(wide) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(wide);
    return true;
}

bool ReadValue(const Json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

bool ReadValue(const Json& value, std::string& out) {
    if (!value.is_string()) return false;
    out = value.get<std::string>();
    return true;
}

}  // namespace engine
