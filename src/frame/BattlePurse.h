#pragma once
#include "platform/core/Event.h"
#include "platform/core/Scene.h"
#include "platform/numeric/BigDouble.h"

/// What the running battle's kills have paid so far: the campaign fills it at each kill
/// and empties it when a battle starts; the battle HUD shows it. One per scene.
class BattlePurse {
public:
    static BattlePurse& Of(engine::Scene& scene) { return scene.Statics<BattlePurse>(); }

    const engine::BigDouble& coins() const { return coins_; }
    /// A battle starts: back to 0.
    void Reset() { Set(engine::BigDouble(0.0)); }
    void Add(const engine::BigDouble& amount) { Set(coins_ + amount); }

    /// Told the new figure after every change.
    engine::Event<engine::BigDouble> changed;

private:
    void Set(const engine::BigDouble& value) {
        coins_ = value;
        changed.Invoke(coins_);
    }

    engine::BigDouble coins_;
};
