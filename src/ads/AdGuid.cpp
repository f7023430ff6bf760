/*
 * Tests the shape of advert ids character by character, with one silent check and one that logs
 * refusals.
 */
#include "ads/AdGuid.h"

#include <cctype>

#include "platform/core/Log.h"

bool IsAdGuid(std::string_view text) {
    if (text.size() != 36) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        // isxdigit is undefined for negative values other than EOF, hence the cast; either letter
        // case passes.
        if (hyphen ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

bool CheckAdGuid(std::string_view what, const std::string& id) {
    if (IsAdGuid(id)) return true;
    engine::Log::Error("Ads: " + std::string(what) + " \"" + id +
                       "\" is not a GUID (8-4-4-4-12 hex digits); no advert is requested");
    return false;
}
