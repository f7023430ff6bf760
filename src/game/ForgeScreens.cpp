#include "game/ForgeScreens.h"

#include "forge/ui/ForgeWidgets.h"
#include "forge/ui/SystemCraftUi.h"
#include "frame/MainMenu.h"
#include "frame/kit/UiKit.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

void BuildForgeScreens(engine::GameObject& canvas, const UiKit& kit, MainMenu& menu) {
    engine::GameObject* main = menu.main.get();
    if (!main) return;
    const UiTheme& theme = kit.theme();
    // Above the special-power bar, which the menu keeps over the footer.
    const float bar = menu._powerUpHud ? engine::RectTransform::Of(*menu._powerUpHud).sizeDelta().y : 0;
    const engine::Vec2 size{theme.Size("referenceWidth"), theme.Size("forgeHeight")};
    engine::GameObject& page = kit.MakeRect(*main, "ForgePage", size);
    // Centred pivot: the page animation moves the content about its own centre.
    UiKit::Place(page, {0.5f, 0}, {0.5f, 0.5f}, {0, bar + size.y / 2}, size);
    // Under the other pages, which cover it when they show.
    page.SetAsFirstSibling();
    menu.craftAnimatorPage = &forge_ui::AddAnimator(page, "ForgePage");
    engine::GameObject& content = kit.MakeRect(page, "Content", size);
    UiKit::Fill(content);
    content.AddComponent<engine::CanvasGroup>();

    engine::GameObject& dialogs = kit.MakeRect(canvas, "ForgeDialogs", {0, 0});
    UiKit::Fill(dialogs);
    SystemCraftUi::Build(content, dialogs, kit);
}
