#pragma once
#include <string>

#include "frame/StateBase.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}
class UiKit;

/// An empty full page in the menu's page area (a page table row with a panel): a panel with
/// its title, shown while the game is on its page. Later screens add themselves under its
/// "Content" child, which until then shows the page's icon faintly ("Content/Placeholder",
/// for a screen to switch off).
class PageFrame final : public StateBase {
public:
    GameState page = GameState::MainMenu;
    engine::Ref<engine::GameObject> root;

    void UpdateAction(State state) override;

    /// Builds the page "<name>Page" under the menu's page area, titled by the row's title,
    /// with its icon as placeholder; an OverHeader panel also takes the header's place.
    static PageFrame& Build(engine::GameObject& main, const UiKit& kit, const PageInfo& info);
};
