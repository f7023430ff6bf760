/*
 * Places one bubble at a point, keeps it inside the view and plays its clip. Show stores the point
 * and text, then Animate measures where the bubble stands, picks the side for the panel and shifts
 * it away from a near edge. The clip's "Hide" event deactivates the object, and that active flag
 * is what GetState reports.
 */
#include "frame/GuideController.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void GuideController::Show(const std::string& text, engine::Vec3 position) {
    // Kept apart from the transform, which Animate may shift, so that Shows can still match the
    // point asked for.
    point_ = position;
    gameObject().SetActive(true);
    transform().SetPosition(position);
    if (txt) txt->SetText(text);
    Animate();
}

void GuideController::Animate() {
    gameObject().SetActive(true);
    if (ani) {
        ani->SetEnabled(true);
        ani->Rebind();
    }
    // Measured before the shift below. On a canvas 1920 high, y = 1800 gives 0.94, so the panel
    // goes below; with a gap of 40 and a height of 130 its centre lands at -105.
    const engine::Vec2 at = ViewportPosition();
    const bool below = at.y > 0.9f;
    if (ani) ani->Play(below ? "ShowDown" : "Show");
    if (panel) {
        const float half = panel->size().y / 2;
        panel->SetAnchoredPosition({0, below ? -(panelGap + half) : panelGap + half});
    }
    if (at.x < 0.1f)
        transform().Translate({EdgeShift, 0, 0});
    else if (at.x > 0.9f)
        transform().Translate({-EdgeShift, 0, 0});
}

engine::Vec2 GuideController::ViewportPosition() const {
    const engine::Vec3 position = transform().position();
    if (const auto* canvas = gameObject().GetComponentInParent<engine::Canvas>()) {
        const engine::Vec2 size = canvas->size();
        if (size.x > 0 && size.y > 0) return {position.x / size.x, position.y / size.y};
    }
    // Also reached when the canvas has no size yet, which avoids dividing by zero.
    if (const engine::Camera* camera = engine::Camera::main(scene())) return camera->WorldToViewportPoint(position).xy();
    return {0.5f, 0.5f};
}

bool GuideController::Shows(const std::string& text, engine::Vec3 position) const {
    return gameObject().activeSelf() && point_ == position && txt && txt->text() == text;
}

bool GuideController::GetState() { return gameObject().activeSelf(); }

void GuideController::Hide() {
    gameObject().SetActive(false);
    if (ani) ani->SetEnabled(false);
}

bool GuideController::OnAnimationEvent(std::string_view name) {
    if (name != "Hide") return false;
    Hide();
    return true;
}
