#pragma once
#include <string>
#include <string_view>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Text;
}  // namespace engine
class UiKit;

/// The banner over the battlefield that names a starting level (" نبرد 3-1") or tells of a
/// defeat ("مردی!!!"): a ribbon that pops in, holds and squashes away, then hides itself.
class LevelBanner : public engine::Component, public engine::AnimationEventReceiver {
public:
    engine::Ref<engine::Animator> dead_Ani;
    engine::Ref<engine::Text> dead_txt;

    /// Resets the animation, sets the (rich) text and plays "Show".
    void ShowEndLvl(const std::string& txt);
    bool OnAnimationEvent(std::string_view name) override;

    /// Builds the banner under `canvas` (hidden), over the battle band below the header.
    static LevelBanner& Build(engine::GameObject& canvas, const UiKit& kit);
};
