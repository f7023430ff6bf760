/*
 * Turns a current and a full amount into a drawn bar. SetValue reduces the two to a fraction,
 * stores the matching size in defaultScale and applies it to the front bar at once. LateUpdate
 * then moves the back bar from the previous size, kept in startDeeault, to defaultScale, using
 * timerBack as its clock. BuildHealthBar assembles the sprites and wires up a controller for this
 * use, handing it back hidden.
 */
#include "battle/effects/ProgressBarController.h"

#include <algorithm>

#include "economy/currency/BigDoubleExtensions.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/WorldLabel.h"

namespace {

// A bar sprite is drawn 9-sliced at its size; a plain one by its object's scale.
void SetDrawnSize(engine::SpriteRenderer& renderer, engine::Vec3 size) {
    renderer.drawMode = engine::SpriteDrawMode::Sliced;
    renderer.size = {std::max(size.x, 0.f), std::max(size.y, 0.f)};
}

}  // namespace

// Decides whether there is a label and a back bar, so a reference assigned while the component is
// already enabled has no effect until the next enable. Both ends of the slide are set to the
// current target, which keeps a re-enabled bar from sliding out of an old size.
void ProgressBarController::OnEnable() {
    showText = shower_txt != nullptr;
    isBack = backSr != nullptr;
    startDeeault = defaultScale;
    followCash = defaultScale;
}

void ProgressBarController::SetValue(const engine::BigDouble& now, const engine::BigDouble& full) {
    // Zero is handled apart so that 0 / 0 is never computed. Any other amount is divided, so
    // `full` must not be zero then.
    if (now == engine::BigDouble(0)) {
        value = engine::BigDouble(0);
        cashValue = 0;
    } else {
        value = now / full;
        cashValue = static_cast<float>(value.ToDouble());
    }
    if (showText && shower_txt) shower_txt->SetText(FormatCash(now));
    // Must run before defaultScale changes below: it keeps the old target as the start of the
    // slide. Saved later, start and end would be equal and the back bar would jump.
    startDeeault = defaultScale;
    // With limit {0, 0.72} and a fraction of 0.5 the size becomes 0.36. Only the axes switched on
    // by x and y take it; the other keeps its thickness.
    cash = limit.x + cashValue * (limit.y - limit.x);
    if (x) defaultScale.x = cash;
    if (y) defaultScale.y = cash;
    // A Vertical bar is resized, while the other type hides part of a circle: a fraction of 0.25
    // clips 270 degrees.
    if (engine::SpriteRenderer* bar = progress.get()) {
        if (type == Type::Vertical)
            SetDrawnSize(*bar, defaultScale);
        else
            bar->clipAngle = (1 - cashValue) * 360;
    }
    if (changeSprite && sr && !sprites.empty()) {
        // The count is taken from the list once, while length is still -1; a length set beforehand
        // is kept.
        if (length == -1) length = static_cast<int32_t>(sprites.size());
        step = length > 0 ? 1.f / float(length) : 1.f;
        // With four sprites the step is 0.25, so 0.6 picks index 2. A full bar gives 4, which the
        // clamp brings back to 3.
        int index = cashValue == 0 ? 0 : static_cast<int>(cashValue / step);
        index = std::clamp(index, 0, static_cast<int>(sprites.size()) - 1);
        sr->sprite = sprites[size_t(index)];
    }
    timerBack = 0;
}

void ProgressBarController::LateUpdate() {
    if (!isBack) return;
    // A duration of zero or less finishes the slide at once and avoids the division. The clamp
    // holds the back bar at its target while timerBack goes on growing.
    const float t = time > 0 ? std::clamp(timerBack / time, 0.f, 1.f) : 1.f;
    followCash = engine::Lerp(startDeeault, defaultScale, t);
    if (engine::SpriteRenderer* back = backSr.get()) SetDrawnSize(*back, followCash);
    // Advanced after drawing, so the first frame after SetValue still shows the old size.
    timerBack += Component::time().deltaTime;
}

void ProgressBarController::Show() { gameObject().SetActive(true); }

void ProgressBarController::Hide() { gameObject().SetActive(false); }

ProgressBarController& ProgressBarController::BuildHealthBar(engine::GameObject& parent, const UiKit& kit,
                                                             engine::Vec2 offset, float width, float height,
                                                             bool enemy) {
    engine::GameObject& object = parent.CreateChild("HpBar");
    object.transform().localPosition = {offset.x, offset.y, 0};
    const engine::Sprite bar = kit.SpriteNamed("barRound");
    auto piece = [&](const char* name, engine::Color color, float w, float h, float left, int order) -> engine::SpriteRenderer& {
        engine::GameObject& child = object.CreateChild(name);
        // A copy for each piece, because the pivot and pixelsPerUnit set below differ from the
        // shared sprite's.
        engine::Sprite sprite = bar;
        // Anchored at the left end, so a shrinking bar keeps its start.
        sprite.pivot = {0, 0.5f};
        // Corners as high as half the piece: each piece is a rounded bar of its own height.
        if (sprite.border.top > 0) sprite.pixelsPerUnit = float(sprite.border.top) / (h / 2);
        auto& renderer = child.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = sprite;
        renderer.color = color;
        renderer.sortingLayer = 5;
        renderer.sortingOrder = order;
        renderer.drawMode = engine::SpriteDrawMode::Sliced;
        renderer.size = {w, h};
        child.transform().localPosition = {left, 0, 0};
        return renderer;
    };
    // For a bar of 0.72 x 0.1 the border is 0.022, so the frame measures 0.764 x 0.144 and starts
    // at x = -0.382.
    const float border = height * 0.22f;
    piece("Frame", engine::Color{0.08f, 0.06f, 0.1f, 0.9f}, width + 2 * border, height + 2 * border, -width / 2 - border, 0);
    engine::SpriteRenderer& back = piece("Back", engine::Color{1, 0.93f, 0.75f, 1}, width, height, -width / 2, 1);
    const engine::Color front = enemy ? engine::Color{0.93f, 0.22f, 0.2f, 1} : engine::Color{0.36f, 0.85f, 0.3f, 1};
    // Drawn above the back bar, which therefore shows only where the fill has already shrunk away.
    engine::SpriteRenderer& fill = piece("Fill", front, width, height, -width / 2, 2);

    auto& controller = object.AddComponent<ProgressBarController>();
    controller.type = Type::Vertical;
    controller.progress = &fill;
    controller.backSr = &back;
    controller.x = true;
    controller.y = false;
    controller.limit = {0, width};
    // Starts at full size, so the bar reads as full until the first SetValue; y is off, so the
    // height stays as given here.
    controller.defaultScale = {width, height, 1};
    controller.time = 0.6f;
    object.SetActive(false);
    return controller;
}
