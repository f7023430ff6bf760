/*
 * Builds the hidden frame that forge dialogs open in, and makes the small strings that name
 * pictures and write chances. MakeDialog lays out the dimmer, window and title once and leaves the
 * root inactive; OpenDialog later activates that root and triggers the animator attached here. The
 * functions keep no state of their own, so a dialog's state lives in its scene objects.
 */
#include "forge/ui/ForgeWidgets.h"

#include <cmath>

#include "frame/kit/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace forge_ui {

Dialog MakeDialog(const UiKit& kit, engine::GameObject& parent, const std::string& name, engine::Vec2 size,
                  const std::string& title) {
    const UiTheme& theme = kit.theme();
    engine::GameObject& root = kit.MakeRect(parent, name, {0, 0});
    UiKit::Fill(root);
    root.AddComponent<engine::CanvasGroup>();
    engine::UiImage& dim = kit.MakeFill(root, "Dim", theme.Color("shadow"), {0, 0});
    UiKit::Fill(dim.gameObject());

    engine::GameObject& window = kit.MakeRect(root, "Window", size);
    UiKit::Place(window, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
    engine::UiImage& panel = kit.MakePanel(window, "Panel", theme.Color("panel"), size);
    UiKit::Fill(panel.gameObject());
    // A lighter band behind the title, the way a wooden board has a carved top.
    const float titleHeight = theme.Size("buttonHeight");
    const float pad = theme.Size("padding");
    engine::UiImage& band = kit.MakePanel(window, "TitleBand", theme.Color("panelLight"), {size.x - 2 * pad, titleHeight});
    UiKit::Place(band.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -pad}, {size.x - 2 * pad, titleHeight});
    engine::Text& label = kit.MakeLabel(band.gameObject(), "Title", title, theme.Size("textTitle"), theme.Color("accent"),
                                        {size.x - 4 * pad, titleHeight}, engine::HAlign::Center, true, true);
    UiKit::Fill(label.gameObject());

    // The struct carries plain addresses of scene objects and owns none of them. The root is
    // switched off last, once its children and animator are in place.
    Dialog dialog{&root, &window, &AddAnimator(root, "Popup")};
    root.SetActive(false);
    return dialog;
}

void OpenDialog(engine::GameObject& root) {
    root.SetActive(true);
    // A root without an animator is simply shown, with no opening motion.
    if (auto* animator = root.GetComponent<engine::Animator>()) animator->SetTrigger("Show");
}

engine::Animator& AddAnimator(engine::GameObject& object, const char* controller) {
    auto& animator = object.AddComponent<engine::Animator>();
    if (const auto* library = object.scene().Service<engine::AnimationLibrary>()) {
        // An error is logged for an unknown name; a scene without the animation library passes
        // silently.
        if (auto found = library->Controller(controller))
            animator.SetController(found);
        else
            engine::Log::Error(std::string("forge screens: no \"") + controller + "\" animation");
    }
    return animator;
}

std::string AbilitySprite(ItemCategoryData::Ability ability) {
    return std::string(AbilityOf(ability).icon);
}

std::string PercentText(float percent) {
    // Rounds to tenths in double: 12.46 becomes 124.6, then 125, then 12.5, written "12.5%".
    const double rounded = std::round(double(percent) * 10) / 10;
    return engine::NumberText(rounded) + "%";
}

std::string SlotSprite(LevelItemDataType part) { return "slot_" + std::string(TypeName(part)); }

}  // namespace forge_ui
