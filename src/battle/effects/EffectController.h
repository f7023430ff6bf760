#pragma once
#include <string>

#include "core/ObjectPoolInterface.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class WorldLabel;
}
class ParticleBurst;

/// One pooled battlefield effect: a burst (a death puff) and/or a floating number over a
/// fighter. Shown for `time` seconds of physics steps, then it hides itself.
class EffectController : public engine::Component, public Korvel::Tool::ObjectPool::ObjectPoolInterface {
public:
    float time = 3;                        ///< seconds shown
    engine::Ref<ParticleBurst> particle;   ///< optional (numbers have none)
    engine::Ref<engine::WorldLabel> txt;   ///< optional (bursts have none)
    float cash = 0;                        ///< seconds left
    /// How far (world units) a number rises over its life; 0 keeps it still.
    float rise = 0.9f;

    /// Activates, plays the burst, places it at (x, y, 0) and starts the countdown.
    void Show(engine::Vec2 position, bool isCritical);
    /// As above with `value` as the text, opaque red for a critical hit and opaque white
    /// otherwise.
    void Show(engine::Vec2 position, const std::string& value, bool isCritical);

    bool GetState() override;
    void Hide() override;
    void FixedUpdate() override;
    /// The number's rise and fade, drawn per frame.
    void LateUpdate() override;

private:
    engine::Vec2 start_{};
    bool critical_ = false;
    unsigned shown_ = 0;
};
