#pragma once
#include <array>
#include <functional>
#include <string>

#include "core/Vector2Int.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine
namespace Korvel::system::Currency {
class CurrencyGroupShower;
struct CurrencyNeeded;
}  // namespace Korvel::system::Currency
class PowerUpUiItem;
class UiKit;

/// The frame the power screen and the pet screen share: a dialog with its title and close
/// button, three slot tiles, a collection area, and along the bottom the summon-level
/// button's place and the summon button with its price.
struct SummonScreen {
    engine::GameObject* root = nullptr;
    engine::GameObject* window = nullptr;
    engine::GameObject* collection = nullptr;  ///< a grid the screen fills
    engine::GameObject* levelButtonPlace = nullptr;
    std::array<PowerUpUiItem*, 3> slots{};
    engine::Button* close = nullptr;
    engine::Button* buy = nullptr;
    Korvel::system::Currency::CurrencyGroupShower* price = nullptr;

    static SummonScreen Build(engine::GameObject& parent, const UiKit& kit, const std::string& name,
                              const std::string& title, const std::string& buyLabel, engine::Vec2 cell,
                              int columns);
    static constexpr float Width = 1040;
    static constexpr float Height = 1560;
};

/// Makes `hide` the close button's only action and `make` the summon button's.
void WireSummonButtons(engine::Button* close, engine::Button* buy, std::function<void()> hide,
                       std::function<void()> make);

/// A slot's label: "خالی" once its (stage, level) is reached, else stage "-" level.
std::string SlotLabel(Vector2Int place, bool reached);
