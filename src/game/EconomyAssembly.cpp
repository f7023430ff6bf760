#include "game/EconomyAssembly.h"

#include <optional>

#include "core/GameEvents.h"
#include "economy/energy/EnergyPage.h"
#include "economy/energy/EnergySystem.h"
#include "economy/mission/DailyMission.h"
#include "economy/mission/DailyMissionShower.h"
#include "frame/GameStartup.h"
#include "frame/MainMenu.h"
#include "frame/StateBase.h"
#include "frame/TutorialManager.h"
#include "frame/kit/UiKit.h"
#include "game/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "presentation/LanguageController.h"
#include "presentation/LanguageIds.h"

namespace {

using Korvel::GameEvent;
using Msision = DailyMission::Msision;

/// The economy's buttons show over the main menu and the battle, not over the other pages.
class EconomyButtons final : public StateBase {
public:
    engine::Ref<engine::GameObject> root;

    void UpdateAction(State state) override {
        if (state == State::Setting) return;
        if (root) root->SetActive(state == State::MainMenu || state == State::GamePlay);
    }
};

// A square icon button of the header row, `x` from the row's left edge (negative: from its
// right edge).
engine::Button& RoundButton(engine::GameObject& row, const UiKit& kit, const char* name, const char* icon,
                            engine::Color color, float x, float size) {
    engine::Button& button = kit.MakeButton(row, name, "", color, {size, size}, icon);
    const float anchor = x < 0 ? 1.f : 0.f;
    UiKit::Place(button.gameObject(), {anchor, 0}, {anchor, 0}, {x, kit.theme().Size("spacing") / 2},
                 {size, size});
    if (engine::GameObject* image = button.gameObject().Find("Icon")) {
        const float iconSize = size * 0.7f;
        UiKit::Place(*image, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {iconSize, iconSize});
    }
    return button;
}

/// The mission kind an event counts for, if any.
std::optional<Msision> MissionOf(GameEvent event) {
    switch (event) {
        case GameEvent::Kill:
            return Msision::Defeat_Enemy;
        case GameEvent::Craft:
            return Msision::Craft_Item;
        case GameEvent::Sale:
            return Msision::Sell_Item;
        case GameEvent::LevelWon:
            return Msision::Win_Level;
        case GameEvent::StageWon:
            return Msision::Win_Stage;
        case GameEvent::ForgeLevelUp:
            return Msision::Forge_LevelUp;
        case GameEvent::AdvertWatched:
            return Msision::Watch_Ads;
        case GameEvent::Spin:
            return Msision::Spin_Wheel;
        case GameEvent::Collect:
            return Msision::Collect_Energy;
        case GameEvent::MissionClaimed:
            return std::nullopt;
    }
    return std::nullopt;
}

// The language text of a soldier's name ("S1"), or the name when the table has none.
std::string SoldierText(const std::string& name) {
    using Korvel::SpecialData::Language::Category;
    LanguageController* language = LanguageController::Instance();
    for (const auto& entry : Korvel::SpecialData::Language::Entries(Category::Soldiers))
        if (entry.name == name && language) return language->GetString(entry.id);
    return name;
}

void BuildEnergy(engine::Scene& scene, GameServices& services, engine::GameObject& canvas,
                 engine::Button& show) {
    const UiKit& kit = *scene.Service<UiKit>();
    auto scope = scene.Construct();
    EnergySystem& energy = scene.CreateObject("EnergySystem").AddComponent<EnergySystem>();
    if (services.energy) energy.currencies = services.energy->currencies;
    energy.showPanel_btn = &show;
    EnergyPage::Build(canvas, kit, energy,
                      services.energy ? services.energy->titles : std::vector<std::string>{});
    GameStartup::Hooks& hooks =
        scene.Statics<GameStartup>().Register<EnergySystem>(GameStartup::Manager::EnergySystem);
    hooks.save = GameStartup::Call(&EnergySystem::SaveAll);
    hooks.load = GameStartup::Call(&EnergySystem::Load);
}

void BuildMissions(engine::Scene& scene, GameServices& services, engine::GameObject& area, float bottom) {
    const UiKit& kit = *scene.Service<UiKit>();
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const engine::Vec2 size{theme.Size("missionWidth"), theme.Size("missionHeight")};
    DailyMissionShower& widget = DailyMissionShower::Build(area, kit, size);
    UiKit::Place(widget.gameObject(), {1, 0}, {1, 0}, {-pad, bottom + pad}, size);

    auto scope = scene.Construct();
    DailyMission& missions = scene.CreateObject("DailyMission").AddComponent<DailyMission>();
    if (services.missions) services.missions->ApplyTo(missions);
    missions.shower = &widget;
    missions.tutorialStep = [] {
        TutorialManager* tutorial = TutorialManager::Instance();
        return tutorial ? static_cast<int>(tutorial->state) : 0;
    };
    missions.soldierText = SoldierText;
    scene.Statics<GameStartup>().Register<DailyMission>(GameStartup::Manager::DailyMission).init =
        GameStartup::Call(&DailyMission::Init);

    const engine::Ref<DailyMission> counted(missions);
    scene.Statics<Korvel::GameEvents>().happened.Add([counted](GameEvent event) {
        if (const auto kind = MissionOf(event); kind && counted) counted->Use(*kind);
    });
}

}  // namespace

void BuildEconomy(engine::Scene& scene, GameServices& services, engine::GameObject& canvas, MainMenu& menu) {
    const UiKit& kit = *scene.Service<UiKit>();
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const float spacing = theme.Size("spacing");

    // The buttons sit in the header's title row, beside the settings button (left) and
    // the battle button (right); the mission widget over the battlefield, at its bottom
    // right above the forge. Both show on the main menu and the battle only.
    engine::GameObject* main = menu.main.get();
    engine::GameObject& area = kit.MakeRect(main ? *main : canvas, "Economy", {0, 0});
    UiKit::Fill(area);
    engine::GameObject* header = menu.header.get();
    engine::GameObject& row = kit.MakeRect(header ? *header : area, "EconomyButtons", {0, 0});
    const float titleRow = theme.Size("headerHeight") - theme.Size("currencyRowHeight");
    UiKit::Place(row, {0, 0}, {0, 0}, {0, 0}, {theme.Size("referenceWidth"), titleRow});
    auto& shown = area.AddComponent<EconomyButtons>();
    shown.root = &row;
    const float size = titleRow - spacing;
    const float left = 2 * pad + size;  // right of the settings button
    engine::Button& energyButton =
        RoundButton(row, kit, "Energy", "power", theme.Color("buttonBlue"), left, size);

    const float forge = theme.Size("forgeHeight");
    const float bar = menu._powerUpHud ? engine::RectTransform::Of(*menu._powerUpHud).sizeDelta().y : 0;
    BuildEnergy(scene, services, canvas, energyButton);
    BuildMissions(scene, services, area, forge + bar);
}
