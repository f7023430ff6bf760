#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/SpecialData.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "presentation/LanguageIds.h"

namespace engine {
class Text;
}

/// Fills a label from a text id of the Default category, with the language's font and
/// one of its materials, when the label first becomes active.
class LanguageShower : public engine::Component {
public:
    /// Off: the label keeps its own text but still gets the font and material.
    bool changeText = true;
    Korvel::SpecialData::Language::Default type = Korvel::SpecialData::Language::Default::Play;
    Korvel::SpecialData::MaterialLanguage material = Korvel::SpecialData::MaterialLanguage::Normal;
    /// The flat (canvas) label and the label placed in the world; either may be absent.
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Text> text2;

    void Start() override { ShowValue(); }
    void ShowValue();

    /// Logs, for each character of the flat label's text, the text followed by "_\u" and
    /// the character's UTF-16 code in four upper-case hexadecimal digits.
    void PrintUniCode() const;
    /// The lines PrintUniCode logs for a text (malformed UTF-8 reads as U+FFFD).
    static std::vector<std::string> UniCodeLines(std::string_view utf8);
};
