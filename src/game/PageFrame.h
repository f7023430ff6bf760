#pragma once
#include <string>

#include "frame/StateBase.h"
#include "platform/core/Ref.h"
#include "presentation/LanguageIds.h"

namespace engine {
class GameObject;
}
class UiKit;

/// An empty full page (card, upgrade, shop) in the menu's page area: a panel with its
/// title, shown while the game is on its page. Later screens add themselves under its
/// "Content" child, which until then shows the page's icon faintly ("Content/Placeholder",
/// for a screen to switch off).
class PageFrame final : public StateBase {
public:
    GameState page = GameState::MainMenu;
    engine::Ref<engine::GameObject> root;

    void UpdateAction(State state) override;

    /// Builds the page `name` under the menu's page area, titled by the text `title`, with
    /// the atlas sprite `icon` as placeholder. `overHeader`: the menu hides its header on
    /// this page, so the panel also takes the header's place at the top.
    static PageFrame& Build(engine::GameObject& main, const UiKit& kit, std::string name, GameState page,
                            Korvel::SpecialData::Language::Default title, const std::string& icon, bool overHeader);
};
