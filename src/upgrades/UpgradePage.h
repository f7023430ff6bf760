#pragma once
#include <array>
#include <functional>

#include "frame/UIBase.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine
class BaseTower;
class ProgesBarFactory;
class UiKit;

/// A building's page: its name and description, its production (or currency maximum) and
/// capacity now and at the next level, the price of the next level against the balances,
/// and the button that buys it (hidden at the last level).
class UpgradePage : public UIBase {
public:
    static constexpr int PriceRows = 3;
    static constexpr const char* ValueTitle = "تولید در ساعت";
    static constexpr const char* StorageTitle = "سقف";
    static constexpr const char* CapacityTitle = "ظرفیت";

    engine::Ref<BaseTower> tower;
    engine::Ref<engine::Text> title_txt;
    engine::Ref<engine::Text> description_txt;
    engine::Ref<ProgesBarFactory> progesbar_1;  ///< production per hour
    engine::Ref<ProgesBarFactory> progesbar_2;  ///< capacity
    engine::Ref<engine::Button> upgrade_btn;
    std::array<engine::Ref<ProgesBarFactory>, PriceRows> price;
    /// After a bought level (the building applies its new level; the game frame saves).
    std::function<void(BaseTower&)> upgraded;

    void Show(BaseTower& building);
    void Upgrade();

    /// The page as a dialog over the dimmed screen, hidden, under `parent`.
    static UpgradePage& Build(engine::GameObject& parent, const UiKit& kit);
};
