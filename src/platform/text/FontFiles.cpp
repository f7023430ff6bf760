/*
 * Composes the path of a Vazirmatn font file from weight and digit shapes, without checking that
 * it exists.
 */
#include "platform/text/FontFiles.h"

#include <string>

namespace engine {

std::filesystem::path VazirmatnFile(const std::filesystem::path& packageDir, FontWeight weight,
                                    DigitShapes digits) {
    const char* weightName = weight == FontWeight::Bold ? "Bold" : "Regular";
    // Bold with Persian digits ends in Vazirmatn-FD-Bold.ttf.
    if (digits == DigitShapes::Persian)
        return packageDir / "misc/Farsi-Digits/fonts/ttf" / (std::string("Vazirmatn-FD-") + weightName + ".ttf");
    return packageDir / "fonts/ttf" / (std::string("Vazirmatn-") + weightName + ".ttf");
}

}  // namespace engine
