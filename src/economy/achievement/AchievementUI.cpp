/*
 * Opens and closes the achievement panel and fills it with pooled rows. Build lays out the dialog,
 * registers the row prefab and leaves the panel inactive. Activating it leads through OnEnable to
 * Show, which binds one row to each entry as far as the pool provides them. The first opening also
 * prepares the pool and looks up the achievement list.
 */
#include "economy/achievement/AchievementUI.h"

#include "economy/achievement/Achievement.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/LinearLayoutGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Korvel::system::Achievement {

void AchievementUI::FirstStart() {
    // Runs from both OnEnable and Show; the flag keeps the pool from being set up twice and the
    // close button from getting a second handler.
    if (init) return;
    poolUi.Init();
    poolUi.HideAll();
    // Looked up once, so the list must exist by the first opening; otherwise Show leaves the panel
    // without rows.
    achievement = Achievement::Instance();
    countAchievement = achievement ? achievement->countAchivment : 0;
    if (engine::Button* close = close_btn.get())
        close->onClick.Add(engine::Callback<>::Bind(this, &AchievementUI::Hide));
    init = true;
}

void AchievementUI::OnEnable() {
    FirstStart();
    Show();
}

void AchievementUI::Show() {
    FirstStart();
    engine::Log::Info("Show Achievement");
    if (engine::GameObject* root = panel.get()) root->SetActive(true);
    // Rows of an earlier opening go back first, which also cuts their links to the entries. The
    // loop below then starts with an empty list.
    poolUi.HideAll();
    Achievement* list = achievement.get();
    if (!list) return;
    for (size_t i = 0; i < list->achivments.size(); ++i) {
        AchievementItemUi* row = poolUi.EmptyObject();
        // When the pool has no row left, the remaining entries are not shown.
        if (!row) return;
        // Through this link a progress report redraws the row while the panel is open.
        list->achivments[i].shower = row;
        row->Show(static_cast<int>(i), list->achivments[i]);
    }
}

void AchievementUI::Hide() {
    engine::GameObject* root = panel.get();
    // Closing an already closed panel does nothing, so hidden is raised once per closing.
    if (!root || !root->activeSelf()) return;
    root->SetActive(false);
    hidden.Invoke();
}

AchievementUI& AchievementUI::Build(engine::GameObject& canvas, const UiKit& kit, int rows) {
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float buttonHeight = theme.Size("buttonHeight");
    const float rowHeight = theme.Size("achievementRowHeight");
    const float width = theme.Size("forgeDialogWidth");
    const float inner = width - 2 * pad;

    engine::GameObject& holder = kit.MakeRect(canvas, "AchievementPanel", {0, 0});
    UiKit::Fill(holder);
    engine::UiImage& dimmer = kit.MakeFill(holder, "Root", theme.Color("shadow"), {0, 0});
    UiKit::Fill(dimmer.gameObject());
    // Each row brings one spacing with it: 4 rows of 80 with spacing 10 need 360. With pad 20 and
    // buttons 60 high the dialog becomes 20 + 60 + 10 + 360 + 10 + 60 + 20 = 540.
    const float listHeight = float(rows) * (rowHeight + spacing);
    const float height = pad + buttonHeight + spacing + listHeight + spacing + buttonHeight + pad;
    engine::UiImage& dialog =
        kit.MakePanel(dimmer.gameObject(), "Dialog", theme.Color("panel"), {width, height});
    UiKit::Place(dialog.gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {width, height});
    engine::GameObject& body = dialog.gameObject();
    engine::Text& title =
        kit.MakeLabel(body, "Title", "دستاوردها", theme.Size("textTitle"), theme.Color("accent"),
                      {inner, buttonHeight}, engine::HAlign::Center, true, true);
    UiKit::Place(title.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, -pad}, {inner, buttonHeight});
    engine::GameObject& list = kit.MakeRect(body, "List", {inner, listHeight});
    UiKit::Place(list, {0.5f, 1}, {0.5f, 1}, {0, -pad - buttonHeight - spacing}, {inner, listHeight});
    auto& column = list.AddComponent<engine::VerticalLayoutGroup>();
    column.spacing = spacing;
    const engine::Vec2 closeSize{inner, buttonHeight};
    engine::Button& close =
        kit.MakeButton(body, "Close", "بازگشت", theme.Color("buttonBlue"), closeSize, "close");
    UiKit::Place(close.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, pad}, closeSize);

    // Registers the name that the pool receives below as its template. The rows are as wide as the
    // list.
    AchievementItemUi::RegisterPrefab(canvas.scene(), kit, inner);
    // On the panel itself: opening it (activating) fills the rows.
    auto& ui = dimmer.gameObject().AddComponent<AchievementUI>();
    ui.panel = &dimmer.gameObject();
    ui.close_btn = &close;
    ui.poolUi.parent = &list;
    ui.poolUi.template_ = AchievementItemUi::PrefabName;
    ui.poolUi.lengthItems = rows;
    dimmer.gameObject().SetActive(false);
    return ui;
}

}  // namespace Korvel::system::Achievement
