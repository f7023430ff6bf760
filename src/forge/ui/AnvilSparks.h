#pragma once
#include <string_view>
#include <vector>

#include "platform/anim/AnimationEventReceiver.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

class UiKit;
namespace engine {
class GameObject;
class UiImage;
}  // namespace engine

/// The anvil's strike: at each "Strike" event of its clip a burst of sparks flies from the
/// anvil's face and falls, a flash pops and the clang plays. The sparks are a fixed set of
/// images moved here, so a strike costs no allocation.
class AnvilSparks : public engine::Component, public engine::AnimationEventReceiver {
public:
    struct Spark {
        engine::Ref<engine::UiImage> image;
        engine::Vec2 position, velocity;
        float life = 0, age = 0;
    };

    std::vector<Spark> sparks;
    engine::Ref<engine::UiImage> flash;
    engine::Vec2 origin;       ///< where sparks start, in the rig's space
    float gravity = -2600;     ///< canvas units per second squared
    float flashAge = 1;

    bool OnAnimationEvent(std::string_view name) override;
    void Strike();
    void Update() override;

    /// `count` sparks and a flash under `rig`, leaving from `origin`.
    static AnvilSparks& Build(engine::GameObject& rig, const UiKit& kit, engine::Vec2 origin, int count);
};
