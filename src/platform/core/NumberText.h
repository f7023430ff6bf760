#pragma once
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

/// True, with the value in `out`, when the whole of `text` is one number of type T written
/// the C way ("." as decimal point whatever the locale; no spaces, no leading '+').
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

/// The shortest text that ParseNumber reads back to the very same value.
template <class T>
std::string NumberText(T value) {
    char buffer[32];  // longer than the shortest form of any double
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

}  // namespace engine
