#pragma once
#include <string>
#include <vector>

#include "frame/StateBase.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class BaseTower;
class UiKit;
struct UpgradesContent;

/// The base map on the upgrade page: its buildings, each a button on the map, with their
/// locks refreshed whenever the page opens.
class FactoryManager : public StateBase {
public:
    engine::Ref<engine::GameObject> root;
    std::vector<engine::Ref<BaseTower>> _towres;

    void Awake() override;
    void UpdateAction(State state) override;
    /// The page opens by activating the map, after the page change it follows.
    void OnEnable() override;
    /// Every building's lock.
    void Refresh();
    /// Each building's tap goes to its OnClick.
    void Click(BaseTower& tower);
    void Show();
    void Hide();

    /// The map under `page` (the page's content area) with a widget for every building of
    /// `content`; the buildings themselves go on `holder`, which stays active.
    static FactoryManager& Build(engine::GameObject& page, engine::GameObject& holder, const UiKit& kit,
                                 UpgradesContent& content);
    /// A landmark of the map (a named button that opens another panel), at `at` (0..1).
    static engine::Button& Landmark(FactoryManager& map, const UiKit& kit, std::string name,
                                    const std::string& title, const std::string& icon, engine::Vec2 at);
};
