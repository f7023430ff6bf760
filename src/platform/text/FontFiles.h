#pragma once
#include <filesystem>

namespace engine {

enum class FontWeight { Regular, Bold };
/// Persian: the font draws the ASCII digits 0-9 as Persian digits, so numbers formatted by
/// code read as a Persian reader expects without changing any text (bidi treats them as the
/// same European numbers either way). Latin: ASCII digits drawn as such.
enum class DigitShapes { Persian, Latin };

/// A Vazirmatn file inside the font's package folder (node_modules/vazirmatn).
std::filesystem::path VazirmatnFile(const std::filesystem::path& packageDir, FontWeight weight,
                                    DigitShapes digits = DigitShapes::Persian);

}  // namespace engine
