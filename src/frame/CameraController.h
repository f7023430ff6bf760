#pragma once
#include <string>
#include <string_view>

#include "frame/StateBase.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
}  // namespace engine
class UiKit;

/// The camera rig: picks the zoom for the screen's shape, moves between the battlefield
/// (height 0) and the map (height -40) behind a fade, glides between the main menu's and
/// the battle page's framing of the fight, and routes taps on scene colliders to their
/// CameraController::Click receivers, with double taps. Horizontally it stands where the
/// battle asks (SetFieldX) while it looks at the battlefield, and at 0 on the map.
///
/// The fade is the animator `ani` on the rig: its trigger `BlackTrigger` plays a clip that
/// calls ChangeScene (the animation event "ChangeScene") at its darkest moment.
class CameraController : public StateBase, public engine::AnimationEventReceiver {
public:
    /// What a tappable scene object offers; implemented by a component on the object of
    /// the collider that is tapped.
    class Click {
    public:
        virtual ~Click() = default;
        /// The pointer went down on it.
        virtual void ClickDown(bool down) = 0;
        /// The pointer was released on it.
        virtual void ClickUp() = 0;
        /// A second release on it within DoubleClickSeconds of the last one.
        virtual void DoubleClick() = 0;
    };

    static constexpr float MapHeight = -40;
    /// The rig's height on the main menu: the forge board covers the lower half of that
    /// page, so the view looks from lower down and the fight shows between the header and
    /// the board.
    static constexpr float MainMenuHeight = -1.7f;
    /// The battle page has only the header above and the HUD below: the view looks from
    /// higher up and closer (GamePlayZoom of the screen's size), so the fight fills the
    /// middle of the page with the sky above it.
    static constexpr float GamePlayHeight = 1.0f;
    static constexpr float GamePlayZoom = 0.8f;
    /// Seconds of the glide between the main menu's and the battle page's framing.
    static constexpr float GlideSeconds = 0.45f;
    static constexpr float RigDepth = -100;
    static constexpr double DoubleClickSeconds = 0.3;

    std::string BlackTrigger = "Black";
    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::Camera> camera;
    /// The last tap in world space.
    engine::Vec2 worldPoint;
    engine::RaycastHit2D hit;
    /// Components that are Click receivers.
    engine::Ref<engine::Component> clickItem;
    engine::Ref<engine::Component> previusClick;
    /// Game time of the last release on a receiver (seconds; double, so that a long
    /// session keeps its precision).
    double lastClick = -1e9;
    /// The last page seen.
    State state = State::MainMenu;
    /// The rig's target height, taken at the fade's cut.
    float _y = MainMenuHeight;
    /// The camera size taken at the fade's cut (0: the screen's default size).
    float targetSize = 0;
    /// Camera sizes (half the visible height) for screens near 9:16 and near 9:18.
    float defaultAspect9_16 = 5;
    float defaultAspect9_18 = 5.625f;

    /// The size for a screen of `width` x `height` pixels: `defaultAspect9_16` when its
    /// height / width is nearer to 16 / 9 than to 2, else `defaultAspect9_18` (ties too).
    float DefaultZoom(float width, float height) const;
    /// Puts the rig at `_y` with the camera at `targetSize`: the cut behind the fade.
    void ChangeScene();
    /// The camera size of the screen's shape, as chosen when the rig woke.
    float defaultSize() const { return defaultSize_; }
    /// Where the battle wants the view horizontally; applied at once while the rig looks at
    /// the battlefield (any height above the map's), kept for when it comes back.
    void SetFieldX(float x);
    float fieldX() const { return fieldX_; }

    void Awake() override;
    void LateUpdate() override;
    void UpdateAction(State state) override;
    bool OnAnimationEvent(std::string_view name) override;

    /// Makes `cameraObject` (the main camera's object) the rig: the fade animator with
    /// its full-view black cover (child "Black") and the CameraController.
    static CameraController& Build(engine::GameObject& cameraObject, const UiKit& kit);

private:
    void Place(float y, float size);
    /// Eases the height and size from where they stand to the page's.
    engine::Routine Glide(float y, float size);
    float SizeFor(State page) const;
    /// The Click receiver under a screen point, if any (also sets worldPoint and hit).
    engine::Component* ReceiverAt(engine::Vec2 screen);

    float defaultSize_ = 5;
    float fieldX_ = 0;
    engine::RoutineId glide_ = 0;
};
