#pragma once
#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/Vector2Int.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine
class UiKit;

namespace Korvel::Tool::Upgrade {

class UpgradeData;
class Upgrade_Panel;

/// One value row of the upgrade panel: the value now and at the next level.
class UpgradeItemShower_Ui : public engine::Component {
public:
    engine::Ref<engine::UiImage> icon_img;
    engine::Ref<engine::Text> name_txt;
    engine::Ref<engine::Text> nowValue_txt;
    engine::Ref<engine::Text> upgradeValue_txt;

    void Show(UpgradeData& data, size_t slot);
    void Hide();
    static UpgradeItemShower_Ui& Build(engine::GameObject& parent, const UiKit& kit, std::string name,
                                       float width);
};

/// A tile of the upgrade list: locked, buyable (its price) or at its maximum. A locked tile
/// unlocks for good once the campaign reaches `unlock`.
class UpgradeShower : public engine::Component {
public:
    UpgradeData* data = nullptr;
    engine::Ref<engine::GameObject> lockobj;
    engine::Ref<engine::GameObject> maxobj;
    engine::Ref<engine::UiImage> icon_img;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> upgrade_OBJ;
    engine::Ref<engine::UiImage> icon_price_img;
    engine::Ref<engine::Text> price_txt;
    engine::Ref<Upgrade_Panel> parent;
    Vector2Int unlock{1, 1};

    void Init(Upgrade_Panel& panel);
    void Upgrade();
    void Unlock();

    static UpgradeShower& Build(engine::GameObject& parent, const UiKit& kit, UpgradeData& data, float size);
};

/// The upgrade list with the detail of the tile last opened: picture, name, up to three
/// stars, up to two value rows, the price and the buy button.
class Upgrade_Panel : public engine::Component {
public:
    static constexpr const char* Title = "ارتقاها";

    std::vector<engine::Ref<UpgradeShower>> showers;
    int length = 0;
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::GameObject> upgradePanelObj;
    engine::Ref<engine::Button> exit_btn;
    engine::Ref<engine::UiImage> icon_img;
    engine::Ref<engine::UiImage> iconCurrency_img;
    engine::Ref<engine::Button> upgrade_btn;
    engine::Ref<engine::Text> name_txt;
    engine::Ref<engine::Text> price_txt;
    engine::Ref<engine::GameObject> maxObject;
    engine::Ref<UpgradeItemShower_Ui> shower01;
    engine::Ref<UpgradeItemShower_Ui> shower02;
    std::array<engine::Ref<engine::GameObject>, 3> starts;
    engine::Ref<UpgradeShower> upgrade;
    /// After a bought level (the hero takes the new values; the game frame saves).
    std::function<void()> upgraded;

    void OnEnable() override;
    /// Opens the list with the first unlocked tile's detail.
    void Show();
    void Hide();
    void Show(UpgradeShower& tile);
    void Upgrade();

    /// The panel over the dimmed screen, hidden, with a tile for each of `upgrades`.
    static Upgrade_Panel& Build(engine::GameObject& parent, const UiKit& kit,
                                const std::vector<std::pair<UpgradeData*, Vector2Int>>& upgrades);
};

}  // namespace Korvel::Tool::Upgrade
