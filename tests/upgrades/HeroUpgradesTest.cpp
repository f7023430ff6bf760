/*
 * Checks how owned upgrades raise the hero's health and hit. Levels are put into the save blob,
 * the upgrades are handed to the scene's HeroUpgrades, and Apply changes both numbers in place.
 */
#include <gtest/gtest.h>

#include "support/DeviceFixture.h"
#include "upgrades/HeroUpgrades.h"

using Korvel::Tool::Upgrade::UpgradeData;
using Stat = UpgradesContent::Stat;

namespace {

// An upgrade of two levels whose value slot 0 is `percent` at level 1 and raises `stat`.
UpgradesContent::Upgrade Raising(const std::string& name, Stat stat, double percent) {
    UpgradesContent::Upgrade upgrade;
    upgrade.data.assetName = name;
    // Level 0 gives 0 %, so an upgrade counts only once its stored index is 1.
    upgrade.data.levels = {{"", {{"", "", BigDouble(0.0)}}, {}}, {"", {{"", "", BigDouble(percent)}}, {}}};
    upgrade.effects = {{0, stat}};
    return upgrade;
}

}  // namespace

class HeroUpgradesTest : public DeviceFixture {};

TEST_F(HeroUpgradesTest, TheHeroTakesEveryUpgradeAndOnlyTheMergeTableInUse) {
    UpgradesContent::Upgrade health = Raising("Health", Stat::Hp, 20);
    UpgradesContent::Upgrade damage = Raising("Damage", Stat::Damage, 50);
    UpgradesContent::Upgrade mergeA = Raising("MergeA", Stat::Damage, 10);
    UpgradesContent::Upgrade mergeB = Raising("MergeB", Stat::Damage, 1000);
    // MergeB is owned too: if its 1000 % counted, the hit would be far above 16.
    for (const char* name : {"IndexHealth", "IndexDamage", "IndexMergeA", "IndexMergeB"})
        blob.SetInt(name, 1);
    HeroUpgrades& hero = scene->Statics<HeroUpgrades>();
    hero.upgrades = {&health, &damage};
    hero.mergeTables = {&mergeA, &mergeB};
    hero.mergeInUse = [&]() -> const UpgradeData* { return &mergeA.data; };

    BigDouble hp(100.0), hit(10.0);
    HeroUpgrades::Apply(*scene, hp, hit);
    EXPECT_DOUBLE_EQ(hp.ToDouble(), 120);
    // Percentages on one stat are summed first: 10 x (1 + 0.5 + 0.1) = 16, where applying them in
    // turn would give 16.5.
    EXPECT_DOUBLE_EQ(hit.ToDouble(), 16);  // +50 % and the first table's +10 %

    blob.SetInt("IndexHealth", 0);
    // Makes the upgrade take its level from the blob again; back at level 0 it adds nothing to the
    // 100.
    health.data.OnEnable();
    hp = 100.0;
    HeroUpgrades::Apply(*scene, hp, hit);
    EXPECT_DOUBLE_EQ(hp.ToDouble(), 100);
}
