#pragma once
#include "presentation/LanguageIds.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "frame/kit/UiKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/LanguageShower.h"

// Small steps every screen of the frame repeats when it wires or builds itself.

/// Makes `action` the button's only click listener (scene-authored listeners included);
/// nothing when the button is absent.
inline void SetOnlyClick(const engine::Ref<engine::Button>& button, engine::Callback<> action) {
    if (!button) return;
    button->onClick.Clear();
    button->onClick.Add(std::move(action));
}

/// Fills `label` from the language's text `id` (and its font) when it first shows.
inline void Localise(engine::Text& label, Korvel::SpecialData::Language::Default id) {
    auto& shower = label.gameObject().AddComponent<LanguageShower>();
    shower.type = id;
    shower.text = &label;
}

/// A kit button whose label is the language's text `id`.
inline engine::Button& MakeLocalisedButton(const UiKit& kit, engine::GameObject& parent, std::string name,
                                           Korvel::SpecialData::Language::Default id, engine::Color color,
                                           engine::Vec2 size, const std::string& icon) {
    // A placeholder label makes the kit lay out the "Text" child the language fills.
    engine::Button& button = kit.MakeButton(parent, std::move(name), " ", color, size, icon);
    if (engine::GameObject* label = button.gameObject().Find("Text"))
        if (auto* text = label->GetComponent<engine::Text>()) Localise(*text, id);
    return button;
}
