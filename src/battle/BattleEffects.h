#pragma once
#include <functional>
#include <string>

#include "platform/core/Math.h"
#include "platform/numeric/BigDouble.h"

namespace engine {
class Component;
}

/// What the battle shows but does not draw: effects, popups, stains, bars and the level
/// banner. The battle calls these with plain values; the scene assembly connects them to the
/// effects layer (EffectManager, ProgressBarController, the stain pool, ShowEndLvl). Any
/// call left unset shows nothing, so the battle runs the same headless and in tests.
/// One set per scene: `scene.Statics<BattleEffects>()`.
struct BattleEffects {
    /// EffectManager.Show(type, position, isCritical): a one-shot effect; `type` is a
    /// SpecialData::Particle.
    std::function<void(int type, engine::Vec2 position, bool isCritical)> show;
    /// EffectManager.Show(type, position, value, isCritical): a text popup (damage number,
    /// the dodge text); red when critical.
    std::function<void(int type, engine::Vec2 position, const std::string& value, bool isCritical)> showText;
    /// The health bar of a character (the component its template placed): SetValue(now, full).
    std::function<void(engine::Component& bar, const BigDouble& now, const BigDouble& full)> barSetValue;
    /// Shows or hides that bar.
    std::function<void(engine::Component& bar, bool shown)> barShow;
    /// A stain on the ground where a character fell; all stains hidden.
    std::function<void(engine::Vec2 position)> showStain;
    std::function<void()> hideStains;
    /// The level banner (SystemCraftUi.ShowEndLvl) with rich text.
    std::function<void(const std::string& text)> showEndLvl;
};
