/*
 * Builds a hidden ribbon with a text and replays its animation on request. ShowEndLvl activates
 * the object, sets the text and starts "Show"; the banner stays up until an animation event named
 * "Hide" arrives and deactivates it. Build wires the animator and text references that ShowEndLvl
 * relies on.
 */
#include "battle/effects/LevelBanner.h"

#include "frame/kit/UiKit.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

void LevelBanner::ShowEndLvl(const std::string& txt) {
    gameObject().SetActive(true);
    if (dead_txt) dead_txt->SetText(txt);
    if (engine::Animator* animator = dead_Ani.get()) {
        // Rebinding first makes a call during a running banner start again from the beginning.
        animator->Rebind();
        animator->Play("Show");
    }
}

bool LevelBanner::OnAnimationEvent(std::string_view name) {
    // Other event names are reported as not handled and leave the banner as it is.
    if (name != "Hide") return false;
    gameObject().SetActive(false);
    return true;
}

LevelBanner& LevelBanner::Build(engine::GameObject& canvas, const UiKit& kit) {
    const UiTheme& theme = kit.theme();
    const float header = theme.Size("headerHeight");
    const engine::Vec2 size{940, 230};
    engine::GameObject& object = kit.MakeRect(canvas, "LevelBanner", size);
    UiKit::Place(object, {0.5f, 1}, {0.5f, 0.5f}, {0, -header - 250}, size);
    engine::UiImage& ribbon = kit.MakePanel(object, "Ribbon", engine::Color{0.12f, 0.08f, 0.12f, 0.88f}, size, "pill");
    UiKit::Fill(ribbon.gameObject());
    // Neither the ribbon nor its text takes pointer hits, so the banner does not block input to
    // what lies beneath.
    ribbon.raycastTarget = false;
    engine::Text& text = kit.MakeLabel(ribbon.gameObject(), "Text", "", theme.Size("textTitle") * 1.25f,
                                       engine::Color::White(), {size.x - 80, size.y - 20}, engine::HAlign::Center, true,
                                       true);
    // The margins match the label's size above: 940 - 80 by 230 - 20 leaves 860 by 210.
    UiKit::Fill(text.gameObject(), 40, 10, 40, 10);
    text.raycastTarget = false;

    auto& banner = object.AddComponent<LevelBanner>();
    auto& animator = object.AddComponent<engine::Animator>();
    if (const auto* library = object.scene().Service<engine::AnimationLibrary>()) {
        // A missing controller is logged but does not stop the build, so callers still get a
        // banner.
        if (auto controller = library->Controller("LevelBanner"))
            animator.SetController(controller);
        else
            engine::Log::Error("LevelBanner: no \"LevelBanner\" animation");
    }
    banner.dead_Ani = &animator;
    banner.dead_txt = &text;
    object.SetActive(false);
    return banner;
}
