#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Vector2Int.h"
#include "platform/content/ContentReader.h"
#include "platform/core/Math.h"
#include "upgrades/DataTower.h"
#include "upgrades/UpgradeData.h"

/// The authored upgrades, the merge feature and the base, read from "Upgrades.json" and
/// "Base.json" and checked whole.
///
/// An upgrade is written as formulas (filled into its levels at load, as the authoring aid
/// does): {"name": asset, "Name": Default text, "unlock": [stage, level], "levels": count,
/// "sprite": icon, "price": {"type": currency, "formule": {...}},
/// "values": [{"name": label, "icon": icon, "stat": "hp" | "damage", "formule": {...}}]},
/// a formula {"geometricFormule", "a", "b", "pivotIndex", "roundUp"}. A value's stat is the
/// hero's figure it raises, in percent. The merge feature: {"unlock": [stage, level],
/// "tables": [upgrades]}, one table per test group.
///
/// A building: {"name": asset, "kind": "Producer" | "Storage", "persianName", "description",
/// "item": {"type": currency}, "unlock": [stage, level], "at": [x, y] (0..1 on the map from
/// the bottom left), "icon": sprite, "lvls": [{"value", "capecity", "priceLvlUp": [price]}]}.
struct UpgradesContent {
    static constexpr const char* UpgradesAsset = "Upgrades";
    static constexpr const char* BaseAsset = "Base";

    enum class Stat { Hp, Damage };
    struct Effect {
        size_t slot = 0;
        Stat stat = Stat::Hp;
    };
    struct Upgrade {
        Korvel::Tool::Upgrade::UpgradeData data;
        Vector2Int unlock{1, 1};
        std::vector<Effect> effects;
    };
    enum class Kind { Producer, Storage };
    struct Building {
        DataTower data;
        Kind kind = Kind::Producer;
        Vector2Int unlock{1, 1};
        engine::Vec2 at;
        std::string icon;
    };

    // Held through pointers: the scene's screens point at them.
    std::vector<std::unique_ptr<Upgrade>> upgrades;
    Vector2Int mergeUnlock{1, 1};
    std::vector<std::unique_ptr<Upgrade>> merge;
    std::vector<std::unique_ptr<Building>> buildings;

    /// Every problem recorded in `reader`; nullopt when any.
    static std::optional<UpgradesContent> Load(engine::ContentReader& reader);

    /// The hero's bonus in percent for `stat` from the current levels of `upgrades`.
    static double Bonus(const std::vector<Upgrade*>& upgrades, Stat stat);
};
