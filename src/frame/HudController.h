#pragma once
#include <functional>
#include <string>

#include "frame/StateBase.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/numeric/BigDouble.h"
#include "platform/render/Sprite.h"

namespace engine {
class Button;
class GameObject;
class Text;
class UiImage;
}  // namespace engine
class UiKit;

/// The battle HUD: the enemy counter, the money label, the pause button with its panel and
/// the scrolling "top speed" picture. Shown on the battle page only.
///
/// The component lives outside `root`, so hiding the HUD keeps it listening to the pages.
class ProgresBar;

class HudController : public StateBase {
public:
    engine::Ref<engine::GameObject> root;
    engine::Ref<engine::Button> pause_btn;
    engine::Ref<engine::Button> continue_btn;
    engine::Ref<engine::Button> mainMenu_btn;
    engine::Ref<engine::GameObject> pausePanel;
    /// Told the index of a card-select button (Select).
    engine::Event<int> select;
    /// Added to the speed picture's texture rectangle (offset and size, in fractions of the
    /// picture) every frame while `showMax`.
    engine::Rect rect{0.01f, 0, 0, 0};
    bool showMax = true;
    engine::Ref<engine::UiImage> speedMax_img;
    engine::Ref<engine::Text> countEnemy_txt;
    engine::Ref<engine::Text> money_txt;
    /// The hero's health.
    engine::Ref<ProgresBar> playerEnergy;

    // What the HUD asks of the layers above the frame; the scene assembly sets them.
    /// The battle's pause and continue.
    std::function<void()> pauseGame;
    std::function<void()> continueGame;
    /// Refreshes the shown card-select buttons; unset until the cards exist.
    std::function<void()> updateShowers;
    /// The short amount form of the currencies (FormatCash); unset: the number's own text.
    std::function<std::string(const engine::BigDouble&)> formatCash;

    /// At start-up (from the battle): hides the pause panel, gives each button its one
    /// action and shows the battle's purse (BattlePurse) in the money label from then on.
    void Init();
    void Show();
    void Hide();
    void Pause();
    void Continue();
    /// Hides the pause panel and goes back to the main menu: the battle page hides the
    /// footer, so this is the way back.
    void MainMenu();
    /// The enemy counter: `value` as a whole number with group separators ("1,250").
    void ShowEnergyEnergy(double value);
    void ShowMoney(const engine::BigDouble& value);
    /// The hero's health bar: fill `value` (0 .. 1) and the number.
    void ShowPlayerEnergy(float value, double number);
    void ShowSpeedMax();
    void UpdateShowers();
    void Select(int index);

    /// `value` rounded to a whole number (halves away from zero), digits grouped in threes with ","; "0" for a value
    /// that is not a finite number.
    static std::string GroupedWhole(double value);
    /// The speed picture's texture rectangle now: offset and size in fractions of the
    /// picture, the offset kept within one picture.
    engine::Rect textureRect() const { return textureRect_; }

    void UpdateAction(State state) override;
    void LateUpdate() override;
    void OnDestroy() override;

    /// Builds the HUD under `canvas`: a bar at the foot of the screen (the battle page hides
    /// the footer) with the enemy counter, the money, the pause button and the speed
    /// picture, the hero's health bar above it, and the pause panel (continue, main menu),
    /// all under "Root"; the HudController on a child "Hud" with every reference
    /// set. Build it after the header and footer, so the pause panel covers them. Init is
    /// called by the battle at start-up (or by the scene assembly without a battle).
    static HudController& Build(engine::GameObject& canvas, const UiKit& kit);

private:
    void ShowPurse(engine::BigDouble coins);
    void ApplyTextureRect();

    engine::Rect textureRect_{0, 0, 1, 1};
};
