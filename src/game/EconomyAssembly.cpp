/*
 * Builds the economy's systems and dialogs and connects them to the menu's page state and the
 * game's events. Each dialog gets an OverlayPage that opens or closes it as the page state
 * changes, and its hidden event leads back to the main page. Game events are translated into
 * mission and achievement kinds and counted by two separate listeners. BuildEconomy runs the
 * builders in order and keeps the energy system, missions and wheel they return, because the away
 * panel built last reports on them. Settings missing from GameServices leave a system with empty
 * or default content instead of stopping the build.
 */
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
#include "frame/GameManager.h"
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

/// Opens an economy dialog while the page state is its page and closes it on any other;
/// the dialog closing by itself (its back button, a collect) puts the main page back.
class OverlayPage final : public StateBase {
public:
    GameState page = GameState::MainMenu;
    std::function<void()> open;
    std::function<void()> close;

    // Any state other than the page calls close, even if the dialog was never opened, so the close
    // function must tolerate repeated calls. Either function may be empty.
    void UpdateAction(State state) override {
        if (state == page) {
            if (open) open();
        } else if (close) {
            close();
        }
    }
};

// Puts the overlay on an object that should stay active while the dialog is closed, and takes over
// both functions. The hidden listener goes back to the main page only while the state is still
// this page; a dialog that hides after another page was chosen therefore does not override that
// choice.
void AddOverlayPage(engine::GameObject& on, MainMenu& menu, GameState page, engine::Event<>& hidden,
                    std::function<void()> open, std::function<void()> close) {
    auto& overlay = on.AddComponent<OverlayPage>();
    overlay.page = page;
    overlay.open = std::move(open);
    overlay.close = std::move(close);
    const engine::Ref<MainMenu> back(menu);
    hidden.Add([back, page] {
        if (back && GameManager::state() == page) back->ShowMainMenu();
    });
}

/// The mission kind an event counts for, if any.
std::optional<Msision> MissionOf(GameEvent event) {
    // There is no default case, so compilers that warn about unhandled enumerators will point here
    // when an event is added. The return after the switch covers values outside the enum.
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
        // Claiming a mission does not advance another mission; it counts only as an achievement,
        // in AchievementOf.
        case GameEvent::MissionClaimed:
            return std::nullopt;
    }
    return std::nullopt;
}

/// The achievement kind an event counts for, if any.
std::optional<Korvel::SpecialData::Achivment> AchievementOf(GameEvent event) {
    using A = Korvel::SpecialData::Achivment;
    // Unlike the mission table, this one gives every listed event a kind. Keep the two in step
    // when an event is added.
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
    // A linear search by exact name: a match turns the entry's id into text in the current
    // language. No match, or no language controller yet, falls through to the raw name.
    for (const auto& entry : Korvel::SpecialData::Language::Entries(Category::Soldiers))
        if (entry.name == name && language) return language->GetString(entry.id);
    return name;
}

EnergySystem& BuildEnergy(engine::Scene& scene, GameServices& services, engine::GameObject& canvas,
                          MainMenu& menu) {
    const UiKit& kit = *scene.Service<UiKit>();
    auto scope = scene.Construct();
    EnergySystem& energy = scene.CreateObject("EnergySystem").AddComponent<EnergySystem>();
    // Set before the page is built, since the page's Build receives this energy system. Without
    // settings the system keeps its own currencies.
    if (services.energy) energy.currencies = services.energy->currencies;
    EnergyPage& page = EnergyPage::Build(
        canvas, kit, energy, services.energy ? services.energy->titles : std::vector<std::string>{});
    const engine::Ref<EnergyPage> ref(page);
    AddOverlayPage(
        page.gameObject(), menu, GameState::Energy, page.hidden,
        [ref] {
            if (ref) ref->Show();
        },
        [ref] {
            if (ref) ref->Hide();
        });
    // Registered as the load step, whereas the daily missions below register an init step.
    scene.Statics<GameStartup>().Register<EnergySystem>(GameStartup::Manager::EnergySystem).load =
        GameStartup::Call(&EnergySystem::Load);
    return energy;
}

DailyMission& BuildMissions(engine::Scene& scene, GameServices& services, engine::GameObject& area,
                            float bottom) {
    const UiKit& kit = *scene.Service<UiKit>();
    const UiTheme& theme = kit.theme();
    const float pad = theme.Size("padding");
    const engine::Vec2 size{theme.Size("missionWidth"), theme.Size("missionHeight")};
    DailyMissionShower& widget = DailyMissionShower::Build(area, kit, size);
    // The widget hangs from the bottom right corner, raised by whatever lies below it: with bottom
    // 880 and a padding of 20 it sits at x -20, y 900.
    UiKit::Place(widget.gameObject(), {1, 0}, {1, 0}, {-pad, bottom + pad}, size);

    auto scope = scene.Construct();
    DailyMission& missions = scene.CreateObject("DailyMission").AddComponent<DailyMission>();
    if (services.missions) services.missions->ApplyTo(missions);
    missions.shower = &widget;
    // Gives the missions the tutorial step as a plain number, read afresh on each call; without a
    // tutorial the answer is 0. Reordering the Step enum changes the numbers the missions see.
    missions.tutorialStep = [] {
        TutorialManager* tutorial = TutorialManager::Instance();
        return tutorial ? static_cast<int>(tutorial->state) : 0;
    };
    missions.soldierText = SoldierText;
    scene.Statics<GameStartup>().Register<DailyMission>(GameStartup::Manager::DailyMission).init =
        GameStartup::Call(&DailyMission::Init);

    // The listener stays in the scene's event list, so it holds a handle and ignores events once
    // the missions are gone. An event without a mission kind is dropped; any other gives one Use
    // call.
    const engine::Ref<DailyMission> counted(missions);
    scene.Statics<Korvel::GameEvents>().happened.Add([counted](GameEvent event) {
        if (const auto kind = MissionOf(event); kind && counted) counted->Use(*kind);
    });
    return missions;
}

void BuildAchievements(engine::Scene& scene, GameServices& services, engine::GameObject& canvas,
                       MainMenu& menu) {
    using Korvel::system::Achievement::Achievement;
    using Korvel::system::Achievement::AchievementUI;
    const UiKit& kit = *scene.Service<UiKit>();
    // The rows and the list filled further down come from the same settings, so the panel has one
    // row per achievement, or none without settings.
    const int rows = services.achievements ? static_cast<int>(services.achievements->achivments.size()) : 0;
    AchievementUI& panel = AchievementUI::Build(canvas, kit, rows);
    const engine::Ref<AchievementUI> ref(panel);
    // Opening activates the panel object directly, while closing goes through the component's
    // Hide, so the two callbacks hold different handles.
    const engine::Ref<engine::GameObject> root = panel.panel;
    // On the panel's holder: the panel itself is inactive while closed.
    AddOverlayPage(
        *panel.gameObject().parent(), menu, GameState::Achivment, panel.hidden,
        [root] {
            if (root) root->SetActive(true);
        },
        [ref] {
            if (ref) ref->Hide();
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
                                            engine::GameObject& canvas, MainMenu& menu) {
    using Korvel::system::Spiner::Spiner;
    using Korvel::system::Spiner::SpinerBtn;
    const UiKit& kit = *scene.Service<UiKit>();
    const UiTheme& theme = kit.theme();
    // A copy, because the wheel takes ownership of its prizes by move and the services must keep
    // theirs. Without settings the wheel has no prizes and a period of 10800.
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
    // Each request first gives the unit its own reward callback through Init and only then shows
    // the video; the other order would show it with the previous callback or none. If the unit is
    // gone, the request ends without a reward.
    wheel.video = [unitRef, wheelRef](std::function<void()> reward) {
        if (!unitRef) return;
        unitRef->Init("", engine::Callback<>(std::move(reward)), wheelRef.get());
        unitRef->ShowVideo();
    };
    wheel.audio = [] {
        if (auto* sound = Korvel::Client::Sound::SoundController::Instance())
            sound->Play(Korvel::SpecialData::Sound::Sfx::Button);
    };

    AddOverlayPage(
        *wheel.gameObject().parent(), menu, GameState::Spiner, wheel.hidden,
        [wheelRef] {
            if (wheelRef) wheelRef->Show();
        },
        [wheelRef] {
            if (wheelRef) wheelRef->Hide();
        });

    // The rail's wheel button (the page table's) carries the countdown over its icon; the
    // page state opens the wheel, so the button component binds no press of its own.
    engine::Button* show = menu.ButtonOf(GameState::Spiner);
    // If the page table has no wheel button, the countdown goes on the canvas, so the wheel still
    // has a label to drive.
    engine::GameObject& holder = show ? show->gameObject() : canvas;
    const engine::Vec2 size = engine::RectTransform::Of(holder).sizeDelta();
    // The label is wider than its holder so a long time fits: a 100 by 100 button gets a 140 by 30
    // label, aligned to the top edge and reaching 20 past each side.
    engine::Text& countdown =
        kit.MakeLabel(holder, "Timer", "", theme.Size("textSmall"), theme.Color("accent"),
                      {size.x * 1.4f, size.y * 0.3f}, engine::HAlign::Center, true, true);
    UiKit::Place(countdown.gameObject(), {0.5f, 1}, {0.5f, 1}, {0, 0}, {size.x * 1.4f, size.y * 0.3f});
    auto& button = holder.AddComponent<SpinerBtn>();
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
    // The forge is searched for on each report rather than captured, so the panel can be built
    // whether or not a forge exists yet. No forge, no timer or an unfinished wait all mean no
    // line.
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
        // The waiting reward comes first: when a reward is ready and the set is also fresh, only
        // the reward line is reported. An empty selection has already ended the report above.
        if (daily->readyReward)
            return Line{"mission", "جایزه‌ی مأموریت روزانه آماده است", false};
        if (daily->freshSet)
            return Line{"mission", "مأموریت‌های تازه‌ی امروز رسیدند", true};
        return std::nullopt;
    });
}

}  // namespace

// Needs a UiKit registered as a scene service and a menu whose page table is built, since the
// wheel looks up its button there.
void BuildEconomy(engine::Scene& scene, GameServices& services, engine::GameObject& canvas, MainMenu& menu) {
    const UiKit& kit = *scene.Service<UiKit>();
    const UiTheme& theme = kit.theme();
    // The dialogs open from the rail's buttons (rows of the page table); the mission widget
    // sits over the battlefield at its bottom right, above the forge and the power bar.
    engine::GameObject* main = menu.main.get();
    // As a child of the main page, the mission widget shows and hides with it; without that page
    // it falls back to the canvas.
    engine::GameObject& area = kit.MakeRect(main ? *main : canvas, "Economy", {0, 0});
    UiKit::Fill(area);
    const float forge = theme.Size("forgeHeight");
    // The bar counts only if the menu has one: a forge height of 700 and a bar of 180 lift the
    // widget by 880, without a bar by 700.
    const float bar = menu._powerUpHud ? engine::RectTransform::Of(*menu._powerUpHud).sizeDelta().y : 0;
    EnergySystem& energy = BuildEnergy(scene, services, canvas, menu);
    DailyMission& missions = BuildMissions(scene, services, area, forge + bar);
    BuildAchievements(scene, services, canvas, menu);
    Korvel::system::Spiner::Spiner& wheel = BuildSpiner(scene, services, canvas, menu);
    BuildAwayPanel(scene, services, canvas, energy, missions, wheel);
}
