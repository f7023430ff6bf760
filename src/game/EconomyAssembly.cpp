#include "game/EconomyAssembly.h"

#include <optional>

#include "ads/AdsUnit.h"
#include "core/GameEvents.h"
#include "economy/achievement/Achievement.h"
#include "economy/achievement/AchievementUI.h"
#include "economy/away/AwayPanel.h"
#include "economy/energy/EnergyPage.h"
#include "economy/energy/EnergySystem.h"
#include "economy/mission/DailyMission.h"
#include "economy/mission/DailyMissionShower.h"
#include "economy/spiner/Spiner.h"
#include "economy/timer/TimerFunc.h"
#include "forge/craft/SystemCraft.h"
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
#include "platform/ui/Text.h"
#include "presentation/LanguageController.h"
#include "presentation/LanguageIds.h"
#include "presentation/SoundController.h"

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

/// The achievement kind an event counts for, if any.
std::optional<Korvel::SpecialData::Achivment> AchievementOf(GameEvent event) {
    using A = Korvel::SpecialData::Achivment;
    switch (event) {
        case GameEvent::Kill:
            return A::Kill_Enemy;
        case GameEvent::Craft:
            return A::Craft_Item;
        case GameEvent::Sale:
            return A::Sell_Item;
        case GameEvent::LevelWon:
            return A::Win_Level;
        case GameEvent::StageWon:
            return A::Win_Stage;
        case GameEvent::ForgeLevelUp:
            return A::Forge_LevelUp;
        case GameEvent::AdvertWatched:
            return A::Watch_Ads;
        case GameEvent::Spin:
            return A::Spin_Wheel;
        case GameEvent::Collect:
            return A::Collect_Energy;
        case GameEvent::MissionClaimed:
            return A::Claim_Mission;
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

EnergySystem& BuildEnergy(engine::Scene& scene, GameServices& services, engine::GameObject& canvas,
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
    return energy;
}

DailyMission& BuildMissions(engine::Scene& scene, GameServices& services, engine::GameObject& area,
                            float bottom) {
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
    return missions;
}

void BuildAchievements(engine::Scene& scene, GameServices& services, engine::GameObject& canvas,
                       engine::Button& show) {
    using Korvel::system::Achievement::Achievement;
    using Korvel::system::Achievement::AchievementUI;
    const UiKit& kit = *scene.Service<UiKit>();
    const int rows = services.achievements ? static_cast<int>(services.achievements->achivments.size()) : 0;
    AchievementUI& panel = AchievementUI::Build(canvas, kit, rows);
    const engine::Ref<engine::GameObject> root = panel.panel;
    show.onClick.Add([root] {
        if (root) root->SetActive(true);
    });

    auto scope = scene.Construct();
    Achievement& list = scene.CreateObject("Achievement").AddComponent<Achievement>();
    if (services.achievements) list.achivments = services.achievements->achivments;
    const engine::Ref<Achievement> counted(list);
    scene.Statics<Korvel::GameEvents>().happened.Add([counted](GameEvent event) {
        if (const auto kind = AchievementOf(event); kind && counted) counted->Use(*kind);
    });
}

Korvel::system::Spiner::Spiner& BuildSpiner(engine::Scene& scene, GameServices& services,
                                            engine::GameObject& canvas, engine::Button& show) {
    using Korvel::system::Spiner::Spiner;
    using Korvel::system::Spiner::SpinerBtn;
    const UiKit& kit = *scene.Service<UiKit>();
    const UiTheme& theme = kit.theme();
    std::vector<Spiner::package> prizes =
        services.spiner ? services.spiner->packages : std::vector<Spiner::package>{};
    Spiner& wheel =
        Spiner::Build(canvas, kit, std::move(prizes), services.spiner ? services.spiner->period : 10800);
    if (services.spiner) wheel.time = services.spiner->time;
    // The video spin: a unit of its own (named for its counts), never shown as a button.
    engine::Button& videoButton =
        kit.MakeButton(wheel.gameObject(), "SpinerVideo", "ویدیو", theme.Color("button"), {1, 1});
    videoButton.gameObject().SetActive(false);
    AdsUnit& unit = AdsUnit::Attach(videoButton.gameObject());
    unit.maxShow = 1000000;
    const engine::Ref<AdsUnit> unitRef(unit);
    const engine::Ref<Spiner> wheelRef(wheel);
    wheel.video = [unitRef, wheelRef](std::function<void()> reward) {
        if (!unitRef) return;
        unitRef->Init("", engine::Callback<>(std::move(reward)), wheelRef.get());
        unitRef->ShowVideo();
    };
    wheel.audio = [] {
        if (auto* sound = Korvel::Client::Sound::SoundController::Instance())
            sound->Play(Korvel::SpecialData::Sound::Sfx::Button);
    };

    // The countdown on the button's lower edge.
    const engine::Vec2 size = engine::RectTransform::Of(show.gameObject()).sizeDelta();
    engine::Text& countdown =
        kit.MakeLabel(show.gameObject(), "Timer", "", theme.Size("textSmall") * 0.8f, theme.Color("text"),
                      {size.x * 1.6f, size.y * 0.4f}, engine::HAlign::Center, true, true);
    UiKit::Place(countdown.gameObject(), {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {size.x * 1.6f, size.y * 0.4f});
    auto& button = show.gameObject().AddComponent<SpinerBtn>();
    button.spiner_btn = &show;
    button.timer_txt = &countdown;
    button.spiner = &wheel;
    return wheel;
}

// What the away panel reports beside the generators: a forge level-up whose wait ended,
// the wheel's free spin and the day's missions.
void BuildAwayPanel(engine::Scene& scene, GameServices& services, engine::GameObject& canvas,
                    EnergySystem& energy, DailyMission& missions, Korvel::system::Spiner::Spiner& wheel) {
    using Line = AwayPanel::Line;
    using Korvel::system::Spiner::Spiner;
    const UiKit& kit = *scene.Service<UiKit>();
    AwayPanel& panel = AwayPanel::Build(
        canvas, kit, energy, services.energy ? services.energy->titles : std::vector<std::string>{});
    engine::Scene* where = &scene;
    panel.reports.push_back([where]() -> std::optional<Line> {
        const SystemCraft* forge = where->FindObjectOfType<SystemCraft>(true);
        if (!forge || !forge->timerFunc || !forge->timerFunc->Ready()) return std::nullopt;
        return Line{"forge", "ارتقای کوره آماده است", true};
    });
    const engine::Ref<Spiner> spiner(wheel);
    panel.reports.push_back([spiner]() -> std::optional<Line> {
        if (!spiner || spiner->state != Spiner::State::Ready) return std::nullopt;
        return Line{"wheel", "چرخش رایگان گردونه آماده است", spiner->freshPeriod};
    });
    const engine::Ref<DailyMission> daily(missions);
    panel.reports.push_back([daily]() -> std::optional<Line> {
        if (!daily || daily->missionSelected.empty()) return std::nullopt;
        if (daily->readyReward)
            return Line{"mission", "جایزه‌ی مأموریت روزانه آماده است", false};
        if (daily->freshSet)
            return Line{"mission", "مأموریت‌های تازه‌ی امروز رسیدند", true};
        return std::nullopt;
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
        RoundButton(row, kit, "Energy", "time", theme.Color("buttonBlue"), left, size);
    engine::Button& achievementButton = RoundButton(row, kit, "Achievements", "trophy",
                                                    theme.Color("buttonBlue"), left + size + spacing, size);

    const float forge = theme.Size("forgeHeight");
    const float bar = menu._powerUpHud ? engine::RectTransform::Of(*menu._powerUpHud).sizeDelta().y : 0;
    EnergySystem& energy = BuildEnergy(scene, services, canvas, energyButton);
    DailyMission& missions = BuildMissions(scene, services, area, forge + bar);
    BuildAchievements(scene, services, canvas, achievementButton);
    engine::Button& wheelButton = RoundButton(row, kit, "Spiner", "wheel", theme.Color("buttonBlue"),
                                              -(2 * pad + size + spacing), size);
    Korvel::system::Spiner::Spiner& wheel = BuildSpiner(scene, services, canvas, wheelButton);
    BuildAwayPanel(scene, services, canvas, energy, missions, wheel);
}
