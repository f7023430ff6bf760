#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"

/// The screen's drawing layers, bottom to top. The battle world is drawn before any of
/// them; within a layer, what was built later is drawn later.
enum class ScreenLayer {
    BattleMarkers,  ///< what belongs to the battlefield: the billboard, level and defeat banners
    Menus,          ///< pages, the header, the footer, the battle HUD
    FlyingRewards,  ///< reward icons on their way to the balances
    Dialogs,        ///< panels that take the screen: offers, the forge upgrade, settings, pause, messages
    Bubbles,        ///< short pointer bubbles and hints, over whatever they point at
    Overlays,       ///< what covers everything (a full-screen advert, a fade)
};

/// One order for the whole screen: keeps the children of the canvas it sits on sorted by
/// their layer, looked up by name in `layers`, every frame (an object built or moved later
/// goes back to its layer). A child not listed is a menu, and is named once in the log.
class ScreenLayers : public engine::Component {
public:
    std::vector<std::pair<std::string, ScreenLayer>> layers;

    ScreenLayer LayerOf(const std::string& childName) const;
    /// Sorts the children now (stable within a layer).
    void Arrange();
    void LateUpdate() override { Arrange(); }

private:
    std::vector<std::string> reported_;
};
