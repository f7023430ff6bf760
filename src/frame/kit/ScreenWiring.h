#pragma once
#include "presentation/LanguageIds.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "frame/kit/UiKit.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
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

/// The centre of a widget in canvas space (where a bubble points or a flying icon starts);
/// the object's position when it has no rectangle.
inline engine::Vec3 WidgetCentre(const engine::GameObject& object) {
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) return object.transform().position();
    const engine::Rect r = rect->WorldRect();
    return {r.x + r.width / 2, r.y + r.height / 2, object.transform().position().z};
}

/// A dialog over the dimmed screen: `holder` (named `name`, filling `parent`) keeps the
/// dialog's component; "Root", the dimmer that takes every tap, is what shows and hides;
/// "Root/Dialog" is the panel of `size` with its "Title" band at the top and the "Close"
/// button at its top left. Built hidden.
struct DialogParts {
    engine::GameObject& holder;
    engine::GameObject& root;
    engine::GameObject& body;
    engine::Text& title;
    engine::Button& close;
};
inline DialogParts MakeDialog(const UiKit& kit, engine::GameObject& parent, std::string name, engine::Vec2 size,
                              std::string title) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float buttonHeight = theme.Size("buttonHeight");
    engine::GameObject& holder = kit.MakeRect(parent, std::move(name), {0, 0});
    UiKit::Fill(holder);
    engine::UiImage& dimmer = kit.MakeFill(holder, "Root", theme.Color("shadow"), {0, 0});
    UiKit::Fill(dimmer.gameObject());
    engine::UiImage& frame = kit.MakePanel(dimmer.gameObject(), "Dialog", theme.Color("panel"), size);
    UiKit::Place(frame.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    engine::GameObject& body = frame.gameObject();
    const engine::Vec2 titleSize{size.x - 2 * pad, buttonHeight};
    engine::Text& label = kit.MakeLabel(body, "Title", std::move(title), theme.Size("textTitle"), theme.Color("accent"),
                                        titleSize, engine::HAlign::Center, true, true);
    UiKit::Place(label.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -pad}, titleSize);
    const engine::Vec2 closeSize{buttonHeight * 0.8f, buttonHeight * 0.8f};
    engine::Button& close = kit.MakeButton(body, "Close", "", theme.Color("buttonRed"), closeSize, "close");
    UiKit::Place(close.gameObject(), {0, 1}, {0, 1}, {pad, -pad}, closeSize);
    dimmer.gameObject().SetActive(false);
    return {holder, dimmer.gameObject(), body, label, close};
}
