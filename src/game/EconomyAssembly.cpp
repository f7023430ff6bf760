#include "game/EconomyAssembly.h"

#include "economy/energy/EnergyPage.h"
#include "economy/energy/EnergySystem.h"
#include "frame/GameStartup.h"
#include "frame/MainMenu.h"
#include "frame/StateBase.h"
#include "frame/kit/UiKit.h"
#include "game/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"

namespace {

/// The economy's buttons show over the main menu and the battle, not over the other pages.
class EconomyButtons final : public StateBase {
public:
    engine::Ref<engine::GameObject> root;

    void UpdateAction(State state) override {
        if (state == State::Setting) return;
        if (root) root->SetActive(state == State::MainMenu || state == State::GamePlay);
    }
};

engine::Button& RoundButton(engine::GameObject& row, const UiKit& kit, const char* name, const char* icon,
                            engine::Color color, float x) {
    const float size = kit.theme().Size("buttonHeight");
    engine::Button& button = kit.MakeButton(row, name, "", color, {size, size}, icon);
    UiKit::Place(button.gameObject(), {0, 1}, {0, 1}, {x, 0}, {size, size});
    if (engine::GameObject* image = button.gameObject().Find("Icon")) {
        const float iconSize = kit.theme().Size("iconMedium") * 0.8f;
        UiKit::Place(*image, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {iconSize, iconSize});
    }
    return button;
}

}  // namespace

void BuildEconomy(engine::Scene& scene, GameServices& services, engine::GameObject& canvas, MainMenu& menu) {
    const UiKit& kit = *scene.Service<UiKit>();
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");
    const float button = theme.Size("buttonHeight");

    // The buttons: a row at the top left of the page area, under the mission widget.
    engine::GameObject* main = menu.main.get();
    engine::GameObject& buttons = kit.MakeRect(main ? *main : canvas, "EconomyButtons", {0, 0});
    UiKit::Fill(buttons);
    auto& shown = buttons.AddComponent<EconomyButtons>();
    engine::GameObject& row = kit.MakeRect(buttons, "Row", {0, 0});
    UiKit::Place(row, {0, 1}, {0, 1}, {pad, -pad - theme.Size("missionHeight") - spacing},
                 {3 * button + 2 * spacing, button});
    shown.root = &row;
    engine::Button& energyButton = RoundButton(row, kit, "Energy", "power", theme.Color("buttonBlue"), 0);

    auto scope = scene.Construct();
    engine::GameObject& energyObject = scene.CreateObject("EnergySystem");
    EnergySystem& energy = energyObject.AddComponent<EnergySystem>();
    if (services.energy) energy.currencies = services.energy->currencies;
    energy.showPanel_btn = &energyButton;
    EnergyPage::Build(canvas, kit, energy,
                      services.energy ? services.energy->titles : std::vector<std::string>{});
    GameStartup::Hooks& hooks =
        scene.Statics<GameStartup>().Register<EnergySystem>(GameStartup::Manager::EnergySystem);
    hooks.save = GameStartup::Call(&EnergySystem::SaveAll);
    hooks.load = GameStartup::Call(&EnergySystem::Load);
}
