/*
 * Turns the scene's shared upgrade set into multipliers for the hero's health and damage, and
 * passes word of a bought level to its `changed` callback.
 */
#include "upgrades/HeroUpgrades.h"

#include "platform/core/Scene.h"

double HeroUpgrades::Percent(UpgradesContent::Stat stat) const {
    std::vector<UpgradesContent::Upgrade*> counted = upgrades;
    const Korvel::Tool::Upgrade::UpgradeData* merge = mergeInUse ? mergeInUse() : nullptr;
    // Tables are matched by the address of their data, so a missing callback or a null answer adds
    // none.
    for (UpgradesContent::Upgrade* table : mergeTables)
        if (table && &table->data == merge) counted.push_back(table);
    return UpgradesContent::Bonus(counted, stat);
}

void HeroUpgrades::Apply(engine::Scene& scene, BigDouble& hp, BigDouble& damage) {
    const HeroUpgrades& upgrades = scene.Statics<HeroUpgrades>();
    // A bonus of 25 percent multiplies by 1.25.
    hp *= BigDouble(1 + upgrades.Percent(UpgradesContent::Stat::Hp) / 100);
    damage *= BigDouble(1 + upgrades.Percent(UpgradesContent::Stat::Damage) / 100);
}

void HeroUpgrades::Changed(engine::Scene& scene) {
    const HeroUpgrades& upgrades = scene.Statics<HeroUpgrades>();
    if (upgrades.changed) upgrades.changed();
}
