#pragma once
#include <functional>
#include <string>
#include <vector>

#include "economy/currency/CurrencyNeeded.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
namespace Korvel::system::Currency {
class CurrencyGroupShower_Item;
}
class UiKit;

/// A reward screen after a battle (the victory and defeat panels behave alike): shows the
/// rewards, offers an advert that doubles them ("X2") and reports, when closed, whether they
/// were doubled so the caller pays the right amount.
class OutcomePanel : public engine::Component {
public:
    using Reward = Korvel::system::Currency::CurrencyNeeded;

    engine::Ref<engine::GameObject> root;
    std::vector<engine::Ref<Korvel::system::Currency::CurrencyGroupShower_Item>> reward;
    /// The doubling advert button; hidden until adverts exist to arm it (`armAd`).
    engine::Ref<engine::GameObject> ad;
    engine::Ref<engine::Button> mainMenu_btn;
    std::function<void(bool)> mainMenu;
    bool x2 = false;
    std::vector<Reward> rewardValue;
    /// Arms the advert button with a caption and the action run after a watched video
    /// (AdsUnit); unset: the button stays hidden.
    std::function<void(engine::GameObject& button, const std::string& caption, std::function<void()> success)> armAd;

    void Init() { Hide(); }
    void Hide();
    void Show(std::vector<Reward> rewards, std::function<void(bool)> onMainMenu, bool showX2);
    void Show(const Reward& single, std::function<void(bool)> onMainMenu, bool showX2);
    void DoubleCoin();
    /// Hides the panel and reports whether the rewards were doubled.
    void MainMenu();

protected:
    /// A dimmed full-screen panel under `canvas` named `name` with a title, `rows` reward
    /// rows, the advert button and the main-menu button.
    static void BuildPanel(OutcomePanel& panel, engine::GameObject& canvas, const UiKit& kit, const std::string& name,
                           const std::string& title, int rows);

private:
    void ShowRows();
};

/// The victory panel.
class Win : public OutcomePanel {
public:
    static Win& Build(engine::GameObject& canvas, const UiKit& kit);
};

/// The defeat panel.
class GameOver : public OutcomePanel {
public:
    static GameOver& Build(engine::GameObject& canvas, const UiKit& kit);
};
