#pragma once
#include <string>
#include <vector>

#include <optional>

#include "platform/core/Math.h"

namespace engine {
class ContentReader;
class GameObject;
class Scene;
}  // namespace engine
class UiKit;

/// The painted backdrops of the stages: a smooth sky gradient, a sun or moon glow and
/// layered hill, tree or rock silhouettes with a ground strip, one look per stage, read
/// from the content ("Backdrops.json"). Each look is a template named after the stage's
/// `enviroment` entry ("Enviroment_T01_S01"), which the battle places behind the fight.
struct BattleBackdrop {
    struct Layer {
        std::string shape;  ///< "hills", "mountains", "trees", "rocks", "dunes", "towers"
        engine::Color color;
        float base = -2.5f;    ///< world y of the layer's foot line
        float height = 1.5f;   ///< how high its silhouettes reach above the foot
        int seed = 1;          ///< varies the silhouettes
    };
    struct Look {
        std::string name;  ///< template name
        engine::Color skyTop, skyHorizon, ground, groundEdge;
        engine::Color glow;     ///< sun or moon (alpha 0: none)
        engine::Vec2 glowAt{2, 2.5f};
        std::vector<Layer> layers;  ///< back to front
    };

    static constexpr const char* AssetName = "Backdrops";
    /// Where the ground meets the sky, and the line the fighters walk on (world y).
    static constexpr float HorizonY = 0.45f;
    static constexpr float FightLineY = -0.15f;
    /// World units across, centred on x = 0: the widest view and some margin either side.
    static constexpr float Width = 9;

    /// Reads and checks "Backdrops.json": {"looks": [{name, skyTop, skyHorizon, ground,
    /// groundEdge, glow, glowAt, layers: [{shape, color, base, height, seed}]}]}, colours
    /// as "#RRGGBB[AA]". Every problem is recorded in `reader`; nullopt when any.
    static std::optional<std::vector<Look>> Load(engine::ContentReader& reader);
    /// Registers one template per look; the looks come from `looks`.
    static void Register(engine::Scene& scene, const UiKit& kit, const std::vector<Look>& looks);
};
