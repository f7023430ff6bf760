#pragma once
#include <cctype>
#include <string>
#include <string_view>

namespace support {

// A value-parameterised case's name from what the case is about: ASCII letters and digits
// kept, every other run of characters one '_' (the only names gtest and ctest accept), after
// the case's index so two cases of the same words stay apart.
inline std::string CaseName(size_t index, std::string_view words) {
    std::string name = std::to_string(index);
    bool gap = true;
    for (const char c : words) {
        if (std::isalnum(static_cast<unsigned char>(c)) && static_cast<unsigned char>(c) < 0x80) {
            if (gap) name += '_';
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

}  // namespace support
