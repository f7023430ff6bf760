/*
 * Moves and zooms the main camera between the pages and passes pointer presses in the world to the
 * objects under them. A page change first stores a goal height and size, then reaches it by a
 * glide, by an immediate placement, or by a cut that an animation event triggers during the fade.
 * Those paths all end in one placing function, which also picks the x position. Awake has to find
 * the camera first, since sizes and pointer hits depend on it.
 */
#include "frame/CameraController.h"

#include <cmath>

#include "frame/kit/UiKit.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Tween.h"
#include "platform/input/Input.h"
#include "platform/ui/UiSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace {

CameraController::Click* AsClick(engine::Component* component) { return dynamic_cast<CameraController::Click*>(component); }

// Returns the first enabled component that implements Click, so callers may use AsClick on the
// result without a null check.
engine::Component* ClickOn(const engine::GameObject& object) {
    for (const auto& component : object.components())
        if (AsClick(component.get()) && component->isActiveAndEnabled()) return component.get();
    return nullptr;
}

}  // namespace

// Picks the preset whose height-to-width ratio is nearer. A 1080x1920 view gives 1.78 and takes
// the 9:16 one; 1080x2400 gives 2.22, which is 0.44 from 16:9 but 0.22 from 2, and takes the 9:18
// one. An empty view falls back to 9:16.
float CameraController::DefaultZoom(float width, float height) const {
    if (width <= 0 || height <= 0) return defaultAspect9_16;
    const float ratio = height / width;
    return std::fabs(ratio - 16.f / 9.f) < std::fabs(ratio - 2.f) ? defaultAspect9_16 : defaultAspect9_18;
}

void CameraController::Awake() {
    camera = engine::Camera::main(scene());
    if (!camera) {
        engine::Log::Error("CameraController: no main camera");
        return;
    }
    const engine::PixelSize pixels = camera->pixelSize();
    defaultSize_ = DefaultZoom(float(pixels.width), float(pixels.height));
    camera->orthographicSize = defaultSize_;
    targetSize = defaultSize_;
}

float CameraController::SizeFor(State page) const {
    return PageOf(page).framing == PageFraming::Battle ? defaultSize_ * GamePlayZoom : defaultSize_;
}

void CameraController::UpdateAction(State newState) {
    bool fade = false;
    // The field's heights lie above the map's; the map lies far below them.
    const bool onField = transform().position().y > MapHeight / 2;
    // Sets the goal only and leaves the camera where it is. A running glide is stopped first, or
    // it would go on placing the view towards the old goal.
    const auto moveTo = [&](float y, State page) {
        if (glide_) StopRoutine(glide_);
        glide_ = 0;
        _y = y;
        targetSize = SizeFor(page);
    };
    const bool samePage = state == newState;
    switch (PageOf(newState).framing) {
        case PageFraming::Menu:
            moveTo(MainMenuHeight, newState);
            // Back from the battle page the view glides; from any other page it cuts.
            if (PageOf(state).framing == PageFraming::Battle && onField)
                glide_ = StartRoutine(Glide(_y, targetSize));
            else if (!samePage)
                fade = true;
            else
                Place(_y, targetSize);
            break;
        case PageFraming::Battle:
            moveTo(GamePlayHeight, newState);
            // From the menu the view glides; from the map it has to cut behind the fade.
            if (onField) glide_ = StartRoutine(Glide(_y, targetSize));
            else fade = true;
            break;
        case PageFraming::Map:
            moveTo(MapHeight, newState);
            if (samePage)
                Place(_y, targetSize);
            else fade = true;
            break;
        case PageFraming::Field:
            if (!samePage) {
                moveTo(0, newState);
                fade = true;
            }
            break;
        // The view, its goal and a running glide stay as they are; only `state` changes.
        case PageFraming::Keep:
            break;
    }
    // Assigned after the switch, because the cases compare the new page with the one being left.
    state = newState;
    // The animator cuts at the fade's darkest moment, a later frame; without one there is
    // no fade to hide behind and the view moves at once.
    if (fade) {
        if (ani)
            ani->SetTrigger(BlackTrigger);
        else
            ChangeScene();
    }
}

// Starts from wherever the camera is now, so a glide that replaces an unfinished one continues
// without a jump.
engine::Routine CameraController::Glide(float y, float size) {
    const float fromY = transform().position().y;
    const float fromSize = camera ? camera->orthographicSize : size;
    // Real time: the page may be entered with the game paused.
    co_await engine::Tween(0.f, 1.f, GlideSeconds, engine::Ease::Smooth,
                           [this, fromY, fromSize, y, size](float t) {
                               Place(engine::Lerp(fromY, y, t), engine::Lerp(fromSize, size, t));
                           },
                           engine::TweenClock::Unscaled);
    glide_ = 0;
}

// Reads the goal at the moment of the cut, so if the page changes again during the fade, the view
// lands on the latest goal.
void CameraController::ChangeScene() { Place(_y, targetSize > 0 ? targetSize : defaultSize_); }

// The field's x applies only to heights in the field; the map is centred on 0. A size of 0 or less
// keeps the current zoom.
void CameraController::Place(float y, float size) {
    if (camera && size > 0) camera->orthographicSize = size;
    transform().SetPosition({y > MapHeight / 2 ? fieldX_ : 0.f, y, RigDepth});
}

// On the map the value is only stored, and the next placement in the field uses it.
void CameraController::SetFieldX(float x) {
    fieldX_ = x;
    const engine::Vec3 at = transform().position();
    if (at.y > MapHeight / 2) transform().SetPosition({x, at.y, at.z});
}

// Returns true only for the event handled here, the cut in the middle of the fade.
bool CameraController::OnAnimationEvent(std::string_view name) {
    if (name != "ChangeScene") return false;
    ChangeScene();
    return true;
}

// Also leaves the world point and the raycast result in the members, even when nothing clickable
// is hit.
engine::Component* CameraController::ReceiverAt(engine::Vec2 screen) {
    if (!camera) return nullptr;
    worldPoint = camera->ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
    hit = engine::PhysicsSystem::Of(scene()).Raycast(worldPoint);
    return hit ? ClickOn(hit.collider->gameObject()) : nullptr;
}

void CameraController::LateUpdate() {
    const engine::Input* input = scene().Service<engine::Input>();
    if (!input) return;
    // A finger on a button or panel is the UI's, not the world's behind it.
    if (const auto* ui = scene().Service<engine::UiSystem>(); ui && ui->pointerOverUi()) return;
    if (input->GetPointerDown()) {
        if (engine::Component* receiver = ReceiverAt(input->pointerPosition())) {
            clickItem = receiver;
            AsClick(receiver)->ClickDown(true);
        }
    }
    // The release goes to whatever lies under the pointer now, which may differ from the object
    // that got ClickDown.
    if (input->GetPointerUp()) {
        if (engine::Component* receiver = ReceiverAt(input->pointerPosition())) {
            clickItem = receiver;
            const double now = time().time;
            // The first release has already sent ClickUp; a second on the same receiver within
            // DoubleClickSeconds sends DoubleClick in its place. A release on another receiver
            // starts the count anew.
            const bool twice = previusClick == receiver && now - lastClick <= DoubleClickSeconds;
            previusClick = receiver;
            lastClick = now;
            if (twice)
                AsClick(receiver)->DoubleClick();
            else
                AsClick(receiver)->ClickUp();
        }
    }
}

// Makes the cover a child of the camera object, so it follows every move of the view.
CameraController& CameraController::Build(engine::GameObject& cameraObject, const UiKit& kit) {
    // The cover sits in front of the world, over everything the battle and the map draw.
    engine::GameObject& black = cameraObject.CreateChild("Black");
    auto& cover = black.AddComponent<engine::SpriteRenderer>();
    cover.sprite = kit.SpriteNamed("white");
    cover.color = kit.theme().Color("fade");
    // Starts fully transparent, so the world shows until something raises the alpha.
    cover.color.a = 0;
    cover.sortingLayer = 1000;
    // Scales by the sprite's own size to cover 40x40 units: a 2x4 sprite gets a scale of 20x10. A
    // sprite without a size is left unscaled, which avoids dividing by 0.
    const engine::Vec2 natural = cover.sprite.UnitSize();
    // Wide enough for any window shape the letter-box allows at either zoom.
    if (natural.x > 0 && natural.y > 0) black.transform().localScale = {40 / natural.x, 40 / natural.y, 1};

    auto& animator = cameraObject.AddComponent<engine::Animator>();
    if (const auto* library = cameraObject.scene().Service<engine::AnimationLibrary>()) {
        if (auto fade = library->Controller("Fade"))
            animator.SetController(fade);
        else
            engine::Log::Error("CameraController: no \"Fade\" animation");
    }
    auto& rig = cameraObject.AddComponent<CameraController>();
    rig.ani = &animator;
    cameraObject.transform().localPosition = {0, 0, RigDepth};
    return rig;
}
