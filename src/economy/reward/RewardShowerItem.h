#pragma once
#include <functional>

#include "core/ObjectPoolInterface.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/Sprite.h"
#include "presentation/SoundIds.h"

namespace engine {
class UiImage;
}

/// One flying picture of the simple reward effect: out to a point near the start along
/// two curves, a pause, then to the target, where it calls its completion action. The
/// flight is a routine of tweens, moved in the frame's routine pass.
class RewardShowerItem : public engine::Component, public Korvel::Tool::ObjectPool::ObjectPoolInterface {
public:
    static constexpr const char* PrefabName = "RewardShowerItem";

    int32_t state = 0;  ///< 0 first leg, 1 pause, 2 second leg
    engine::Ref<engine::UiImage> sr;
    engine::AnimationCurve wayX1{{{0, 0}, {1, 1}}, engine::Interpolation::Ease};
    engine::AnimationCurve wayY1{{{0, 0}, {1, 1}}, engine::Interpolation::Ease};
    engine::AnimationCurve way2{{{0, 0}, {1, 1}}, engine::Interpolation::Ease};
    float time1 = 1;
    float time2 = 2;
    float delay = 2;
    engine::Vec2 startPos, target1, target2;
    engine::Vec2 range{-0.5f, 0.5f};  ///< random horizontal shift of target1
    float cash = 0;
    engine::Vec2 cashPos;
    std::function<void()> action;
    Korvel::SpecialData::Sound::Sfx start_sfx = Korvel::SpecialData::Sound::Sfx::Coin_Drop;
    Korvel::SpecialData::Sound::Sfx end_sfx = Korvel::SpecialData::Sound::Sfx::Coin_Gaint;
    bool playsound = true;

    void Show(const engine::Sprite& sprite, engine::Vec2 start, engine::Vec2 first, engine::Vec2 target,
              std::function<void()> endAction);
    /// Runs the completion action now, if still in flight, and hides, without the arrival
    /// sound: for flights cut short (pause, quit, a hidden layer).
    void Complete();
    void Hide() override;
    bool GetState() override;
    /// A flight cut short (the item or its layer disabled or destroyed) still completes.
    void OnDisable() override;

private:
    engine::Routine Fly();
    void Play(Korvel::SpecialData::Sound::Sfx sfx) const;

    bool flying_ = false;  // shown, and the completion action has not run yet
    engine::RoutineId flight_ = 0;
};
