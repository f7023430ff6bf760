/*
 * Builds and runs the reward screen that follows a battle. The two Build functions create the
 * widgets through BuildPanel and leave them hidden; Show then fills the rows, arms the advert
 * button and binds the menu button. A watched advert runs DoubleCoin, which doubles the stored
 * rewards and sets x2, and MainMenu hides the screen and hands x2 to the caller's callback. The
 * code here only displays amounts; paying them is left to that callback.
 */
#include "battle/OutcomePanel.h"

#include "economy/reward/CurrencyGroupShower_Item.h"
#include "frame/kit/UiKit.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace {
using Korvel::system::Currency::CurrencyGroupShower_Item;
constexpr const char* kDoubleCaption = "X2";
constexpr const char* kMainMenuCaption = "منوی اصلی";
}  // namespace

void OutcomePanel::Hide() {
    if (root) root->SetActive(false);
}

void OutcomePanel::ShowRows() {
    // Every row is hidden first, so a shorter list leaves no row from the one before.
    for (auto& row : reward)
        if (row) row->Hide();
    // Stops at the shorter of the two lists: with one row and three rewards, only the first reward
    // is shown.
    for (size_t i = 0; i < rewardValue.size() && i < reward.size(); ++i)
        if (reward[i]) {
            reward[i]->gameObject().SetActive(true);
            reward[i]->Show(rewardValue[i]);
        }
}

void OutcomePanel::Show(std::vector<Reward> rewards, std::function<void(bool)> onMainMenu, bool showX2) {
    for (auto& row : reward)
        if (row) row->Hide();
    mainMenu = std::move(onMainMenu);
    rewardValue = std::move(rewards);
    // Each showing starts undoubled; otherwise MainMenu would report the doubling of an earlier
    // one.
    x2 = false;
    if (root) root->SetActive(true);
    ShowRows();
    if (ad) {
        // Shown only once an advert can be offered for it.
        const bool offered = showX2 && armAd;
        ad->SetActive(offered);
        if (offered) {
            // The advert may end after the panel is gone, so the callback keeps a Ref and tests
            // it.
            const engine::Ref<OutcomePanel> self(this);
            armAd(*ad, kDoubleCaption, [self] {
                if (self) self->DoubleCoin();
            });
        }
    }
    if (mainMenu_btn) {
        // Show can run many times on one panel; without Clear, one press would call MainMenu once
        // for each showing.
        mainMenu_btn->onClick.Clear();
        mainMenu_btn->onClick.Add(engine::Callback<>::Bind(this, &OutcomePanel::MainMenu));
    }
}

void OutcomePanel::Show(const Reward& single, std::function<void(bool)> onMainMenu, bool showX2) {
    Show(std::vector<Reward>{single}, std::move(onMainMenu), showX2);
}

void OutcomePanel::DoubleCoin() {
    if (root) root->SetActive(true);
    // The offer is withdrawn before the doubling: a second run would turn 50 into 200, while x2
    // can only say that a doubling took place.
    if (ad) ad->SetActive(false);
    for (Reward& value : rewardValue) value.count *= BigDouble(2.0);
    ShowRows();
    x2 = true;
}

void OutcomePanel::MainMenu() {
    Hide();
    if (mainMenu) mainMenu(x2);
}

void OutcomePanel::BuildPanel(OutcomePanel& panel, engine::GameObject& canvas, const UiKit& kit,
                              const std::string& name, const std::string& title, int rows) {
    const UiTheme& theme = kit.theme();
    engine::GameObject& root = canvas.CreateChild(name);
    UiKit::Fill(root);
    UiKit::Fill(kit.MakeFill(root, "Dim", theme.Color("fade"), {0, 0}).gameObject());
    const float width = theme.Size("dialogWidth");
    const float button = theme.Size("buttonHeight");
    // Heights are counted in buttons: with one row the panel is 5.5 high, and the two buttons at
    // the bottom fill the lowest 2.6 (1.6 offset plus 1).
    engine::UiImage& box = kit.MakePanel(root, "Panel", theme.Color("panel"), {width, button * (rows + 4.5f)});
    engine::GameObject& body = box.gameObject();
    kit.MakeLabel(body, "Title", title, theme.Size("textTitle"), theme.Color("text"), {width, button}, engine::HAlign::Center,
                  true, true);
    UiKit::Place(*body.Find("Title"), {0.5f, 1}, {0.5f, 1}, {0, -button * 0.3f}, {width, button});
    for (int i = 0; i < rows; ++i) {
        engine::GameObject* row = canvas.scene().Instantiate(CurrencyGroupShower_Item::PrefabName, &body);
        // If the row template cannot be made the panel simply gets fewer rows; ShowRows goes by
        // the size of reward.
        if (!row) break;
        row->SetName("Reward" + std::to_string(i));
        UiKit::Place(*row, {0.5f, 1}, {0.5f, 0.5f}, {0, -button * (1.8f + i)}, {width * 0.6f, button * 0.8f});
        panel.reward.emplace_back(row->GetComponentInChildren<CurrencyGroupShower_Item>(true));
    }
    engine::Button& ad = kit.MakeButton(body, "Ad", kDoubleCaption, theme.Color("buttonGreen"), {width * 0.6f, button});
    UiKit::Place(ad.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, button * 1.6f}, {width * 0.6f, button});
    ad.gameObject().SetActive(false);
    engine::Button& menu = kit.MakeButton(body, "MainMenu", kMainMenuCaption, theme.Color("button"), {width * 0.6f, button});
    UiKit::Place(menu.gameObject(), {0.5f, 0}, {0.5f, 0}, {0, button * 0.3f}, {width * 0.6f, button});
    panel.root = &root;
    panel.ad = &ad.gameObject();
    panel.mainMenu_btn = &menu;
    root.SetActive(false);
}

Win& Win::Build(engine::GameObject& canvas, const UiKit& kit) {
    // The component sits on an object of its own beside the root, so hiding the root does not
    // deactivate it.
    Win& panel = canvas.CreateChild("WinPanelLogic").AddComponent<Win>();
    BuildPanel(panel, canvas, kit, "WinPanel", "پیروزی!", 1);
    return panel;
}

GameOver& GameOver::Build(engine::GameObject& canvas, const UiKit& kit) {
    GameOver& panel = canvas.CreateChild("GameOverPanelLogic").AddComponent<GameOver>();
    BuildPanel(panel, canvas, kit, "GameOverPanel", "شکست", 1);
    return panel;
}
