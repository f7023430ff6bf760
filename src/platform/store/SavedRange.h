#pragma once
#include <string_view>

namespace engine {

class SecureStore;

/// A saved whole number that must lie in [least, most]: one outside (edited by hand, or from
/// a damaged store) is damage, not something to clamp quietly. It is logged under `owner`,
/// kept as found under `key` + "Damaged" (the first one found stays), written back as
/// `defaultValue`, and that is returned. An absent key reads as `defaultValue`.
int ReadSavedInRange(SecureStore& store, std::string_view key, int least, int most, int defaultValue,
                     std::string_view owner);

}  // namespace engine
