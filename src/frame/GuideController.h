#pragma once
#include <string>
#include <string_view>

#include "core/ObjectPoolInterface.h"
#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class RectTransform;
class Text;
}  // namespace engine

/// One pointer bubble of the guide: a short text with an arrow at a point. Near the top
/// edge it plays "ShowDown" (the text below the point), elsewhere "Show" (above it); near
/// the left or right edge it moves 100 units inwards. Its clip ends with the event "Hide",
/// which puts the bubble back into the pool.
class GuideController : public engine::Component,
                        public Korvel::Tool::ObjectPool::ObjectPoolInterface,
                        public engine::AnimationEventReceiver {
public:
    static constexpr float EdgeShift = 100;

    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::Text> txt;
    engine::Ref<engine::RectTransform> rect;
    /// The part holding the text, placed above or below the point by the clip chosen.
    engine::Ref<engine::RectTransform> panel;
    /// Distance from the point to the panel's near edge.
    float panelGap = 40;

    /// Shows `text` at `position` (scene space: canvas units when the bubble is on a canvas).
    void Show(const std::string& text, engine::Vec3 position);
    /// On show with `text` for the point `position` (before any shift from an edge).
    bool Shows(const std::string& text, engine::Vec3 position) const;
    /// Restarts the animation where the bubble stands (the placement rules above).
    void Animate();

    bool GetState() override;
    void Hide() override;
    bool OnAnimationEvent(std::string_view name) override;

private:
    /// The bubble's place as a fraction of the view (0..1, origin bottom-left): over its
    /// canvas, else through the main camera.
    engine::Vec2 ViewportPosition() const;

    engine::Vec3 point_{};
};
