#pragma once
#include <functional>
#include <vector>

#include "platform/numeric/BigDouble.h"
#include "upgrades/UpgradesContent.h"

namespace engine {
class Scene;
}

/// The upgrades whose levels raise the hero's health and damage (the list's tiles and the
/// merge feature's price table in use), one set per scene. `changed` rebuilds the hero
/// after a bought level.
struct HeroUpgrades {
    std::vector<UpgradesContent::Upgrade*> upgrades;
    /// The merge feature's price tables; only the one in use counts.
    std::vector<UpgradesContent::Upgrade*> mergeTables;
    std::function<const Korvel::Tool::Upgrade::UpgradeData*()> mergeInUse;
    std::function<void()> changed;

    double Percent(UpgradesContent::Stat stat) const;
    /// Raises `hp` and `damage` by the scene's upgrades.
    static void Apply(engine::Scene& scene, BigDouble& hp, BigDouble& damage);
    /// After a bought level: the hero takes the new figures.
    static void Changed(engine::Scene& scene);
};
