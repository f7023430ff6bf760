/*
 * Builds file paths inside the Vazirmatn package from a weight and a digit shape, and passes one
 * path per combination to the text engine, keeping the four returned ids in a GameFonts.
 */
#include "presentation/GameFonts.h"

#include <string>

#include "platform/text/TextEngine.h"

GameFonts GameFonts::Load(engine::TextEngine& text, const std::filesystem::path& npmModules) {
    const std::filesystem::path package = npmModules / "vazirmatn";
    const auto load = [&](FontWeight weight, DigitShapes digits) { return text.LoadFont(File(package, weight, digits)); };
    return {.regular = load(FontWeight::Regular, DigitShapes::Latin),
            .bold = load(FontWeight::Bold, DigitShapes::Latin),
            .regularPersianDigits = load(FontWeight::Regular, DigitShapes::Persian),
            .boldPersianDigits = load(FontWeight::Bold, DigitShapes::Persian)};
}

std::filesystem::path GameFonts::File(const std::filesystem::path& packageDir, FontWeight weight, DigitShapes digits) {
    const char* weightName = weight == FontWeight::Bold ? "Bold" : "Regular";
    // Persian digits come from separate files: Bold gives
    // misc/Farsi-Digits/fonts/ttf/Vazirmatn-FD-Bold.ttf here, and fonts/ttf/Vazirmatn-Bold.ttf
    // below for Latin digits.
    if (digits == DigitShapes::Persian)
        return packageDir / "misc/Farsi-Digits/fonts/ttf" / (std::string("Vazirmatn-FD-") + weightName + ".ttf");
    return packageDir / "fonts/ttf" / (std::string("Vazirmatn-") + weightName + ".ttf");
}
