/*
 * Builds the upgrade page with its buildings, panels and dungeon windows, and connects them to the
 * game's data. BuildUpgradeScreens creates the screens and their click handlers; BuildUpgrades
 * then adds the dungeon controller and fills the scene's HeroUpgrades. The second looks up windows
 * and the GaAbTest component that the first created, so the screens must be built first. Both take
 * their upgrades, merge tables and dungeons from the same GameServices, and hand out pointers into
 * it rather than copies.
 */
#include "game/UpgradesAssembly.h"

#include <algorithm>

#include "battle/campaign/LevelManager.h"
#include "battle/dungeon/DoungenController.h"
#include "battle/dungeon/DoungenDetailUI.h"
#include "battle/dungeon/DoungenUIManager.h"
#include "frame/GameManager.h"
#include "frame/HudController.h"
#include "frame/MainMenu.h"
#include "frame/kit/ScreenWiring.h"
#include "frame/kit/UiKit.h"
#include "game/GameServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "upgrades/BaseTower.h"
#include "upgrades/FactoryManager.h"
#include "upgrades/HeroUpgrades.h"
#include "upgrades/UnlockMerge.h"
#include "upgrades/UpgradePage.h"
#include "upgrades/UpgradeShower.h"
#include "upgrades/UpgradeSingle.h"

namespace {

using Korvel::Tool::Upgrade::Upgrade_Panel;
using Korvel::Tool::Upgrade::UpgradeData;
using Korvel::Tool::Upgrade::UpgradeSingle;

// Must match the object names of the page built elsewhere; if the path is not found,
// BuildUpgradeScreens logs an error and stops.
constexpr const char* kPageContent = "MainMenu/Main/UpgradePage/Root/Content";
constexpr engine::Vec2 kCastleAt{0.5f, 0.86f};
constexpr engine::Vec2 kGateAt{0.5f, 0.13f};

}  // namespace

// Expects the upgrade page to be on the canvas already. The order inside matters where a later
// step uses an earlier result: the landmarks need the map, and the merge button needs the merge
// panel.
void BuildUpgradeScreens(engine::GameObject& canvas, const UiKit& kit, GameServices& services,
                         MainMenu& menu) {
    engine::Scene& scene = canvas.scene();
    // The buildings count on while the page is hidden: they stand on an object of their own.
    engine::GameObject& holder = scene.CreateObject("Base");
    // Stopping here leaves out everything below, the dungeon windows and merge panel included.
    engine::GameObject* content = canvas.Find(kPageContent);
    if (!content) {
        engine::Log::Error("BuildUpgradeScreens: no upgrade page");
        return;
    }
    if (engine::GameObject* placeholder = content->Find("Placeholder")) placeholder->SetActive(false);
    FactoryManager& map = FactoryManager::Build(*content, holder, kit, services.upgrades);

    UpgradePage& page = UpgradePage::Build(canvas, kit);
    // Connects each building's click to the one shared page, which is told which building to show.
    for (const engine::Ref<BaseTower>& tower : map._towres) {
        if (!tower) continue;
        // The handler keeps Refs and tests them when clicked, so it does nothing if the page or
        // the building is gone by then.
        const engine::Ref<UpgradePage> target(page);
        const engine::Ref<BaseTower> building(tower);
        tower->callClick.Add(engine::Callback<>([target, building] {
            if (target && building) target->Show(*building);
        }));
    }
    // Makes a bought upgrade take effect at once: a Producer restarts and a Storage applies its
    // new values, while other towers need no extra step. Saving comes last, after the change.
    page.upgraded = [](BaseTower& tower) {
        if (auto* producer = dynamic_cast<Producer*>(&tower)) producer->Restart();
        if (auto* storage = dynamic_cast<Storage*>(&tower)) storage->Apply();
        GameManager::SaveData();
    };

    // Pairs the address of the data that services own with a copy of the campaign place that
    // unlocks it.
    std::vector<std::pair<UpgradeData*, Vector2Int>> tiles;
    for (auto& upgrade : services.upgrades.upgrades) tiles.emplace_back(&upgrade->data, upgrade->unlock);
    Upgrade_Panel& list = Upgrade_Panel::Build(canvas, kit, tiles);
    // Changed works on the scene whose HeroUpgrades BuildUpgrades fills, and runs before the save.
    // The merge panel below does the same.
    list.upgraded = [world = &scene] {
        HeroUpgrades::Changed(*world);
        GameManager::SaveData();
    };
    // The landmark takes its title from the panel it opens, so the two cannot differ.
    engine::Button& castle =
        FactoryManager::Landmark(map, kit, "Castle", Upgrade_Panel::Title, "castle", kCastleAt);
    const engine::Ref<Upgrade_Panel> panel(list);
    SetOnlyClick(&castle, engine::Callback<>([panel] {
        if (panel) panel->Show();
    }));

    // The window is sized by the same dungeon list that BuildUpgrades later gives the controller,
    // which keeps entries and data equal in number.
    DoungenUIManager::Build(canvas, kit, services.dungeons.dungeons.size());
    DoungenDetailUI::Build(canvas, kit);
    engine::Button& gate =
        FactoryManager::Landmark(map, kit, "Gate", DoungenUIManager::Title, "dungeon", kGateAt);
    // The controller does not exist yet at this point; BuildUpgrades adds it. It is therefore
    // looked up at each click, and a click without one does nothing.
    SetOnlyClick(&gate, engine::Callback<>([] {
        if (DoungenController* dungeons = DoungenController::Instance()) dungeons->Show();
    }));

    UpgradeSingle& merge = UpgradeSingle::BuildMergePanel(canvas, kit);
    merge.upgraded = [world = &scene] {
        HeroUpgrades::Changed(*world);
        GameManager::SaveData();
    };
    // The merge button is optional. Without it there is no UnlockMerge and no GaAbTest, and
    // BuildUpgrades then leaves mergeInUse unset.
    if (!menu.merge_btn) return;
    engine::GameObject& button = menu.merge_btn->gameObject();
    // Its own object, so that its "Show" key is named after it.
    auto& unlock = button.AddComponent<UnlockMerge>();
    unlock.btn = menu.merge_btn;
    unlock.lockObj = menu.mergeLock_obj;
    unlock._unlock = services.upgrades.mergeUnlock;
    if (engine::GameObject* icon = button.Find("Icon")) unlock.icon = icon->GetComponent<engine::UiImage>();
    // The badge is 60% of a small icon: a size of 40 gives 24.
    const float mark = kit.theme().Size("iconSmall") * 0.6f;
    engine::UiImage& fresh = kit.MakePanel(button, "New", kit.theme().Color("bad"), {mark, mark}, "circle");
    // The badge lies on the button and must not catch the clicks meant for it.
    fresh.raycastTarget = false;
    UiKit::Place(fresh.gameObject(), {1, 1}, {0.5f, 0.5f}, {-mark, -mark}, {mark, mark});
    unlock.notifaction = &fresh.gameObject();
    // On the panel's holder, which stays active: the table is chosen at start, panel open or not.
    UIBase* mergePanel = merge.gameObject().GetComponentInParent<UIBase>();
    // The lock and badge are set up by now; what is skipped is the table choice, the open action
    // and the menu's refresh.
    if (!mergePanel) return;
    auto& test = mergePanel->gameObject().AddComponent<GaAbTest>();
    test.upgrader = &merge;
    // Added in the order of services.upgrades.merge, the same order BuildUpgrades uses for the
    // hero's mergeTables.
    for (auto& table : services.upgrades.merge) test.datas.push_back(&table->data);
    const engine::Ref<UIBase> shown(mergePanel);
    const engine::Ref<UpgradeSingle> single(merge);
    // Shows the holder first and then fills the panel inside it. While no table has been chosen
    // `data` is null, and the holder opens without content being set.
    unlock.open = [shown, single] {
        if (!shown || !single) return;
        shown->Show();
        if (single->data) single->Show(single->data);
    };
    const engine::Ref<UnlockMerge> refresh(unlock);
    // Lets the menu run the button's Init again without knowing the UnlockMerge type.
    menu.mergeInit = [refresh] {
        if (refresh) refresh->Init();
    };
}

// Needs the "Managers" object and a LevelManager in the scene; without either it logs an error and
// changes nothing. Call it once per scene, since the hero's lists are appended to and a second
// call would enter each upgrade twice.
void BuildUpgrades(engine::Scene& scene, GameServices& services) {
    engine::GameObject* managers = scene.FindObject("Managers");
    LevelManager* campaign = scene.FindObjectOfType<LevelManager>(true);
    if (!managers || !campaign) {
        engine::Log::Error("BuildUpgrades: no managers or campaign");
        return;
    }
    DoungenController* controller = nullptr;
    {
        // The scope lasts to the end of the inner block, so the controller's fields are all set
        // before it closes; a new field belongs inside too.
        auto scope = scene.Construct();
        controller = &managers->AddComponent<DoungenController>();
        // Plain pointers: ownership stays with services, which must outlive the controller.
        for (auto& dungeon : services.dungeons.dungeons) controller->_doungenDatas.push_back(dungeon.get());
        controller->_ui = scene.FindObjectOfType<DoungenUIManager>(true);
        controller->_uiDetail = scene.FindObjectOfType<DoungenDetailUI>(true);
        // Dungeons use the campaign's own gamePlay rather than a second one.
        controller->gamePlay = campaign->gamePlay;
        const engine::Ref<HudController> hud(scene.FindObjectOfType<HudController>(true));
        // The HUD is held by a Ref and tested at each payment, so a scene without one simply shows
        // nothing.
        controller->showPay = [hud](const BigDouble& coins) {
            if (hud) hud->ShowMoney(coins);
        };
    }
    // The hero's upgrades: every tile, and the merge feature's table in use.
    HeroUpgrades& hero = scene.Statics<HeroUpgrades>();
    // The hero receives pointers to the same entries whose data the tiles show, so a level bought
    // there is seen here without copying.
    for (auto& upgrade : services.upgrades.upgrades) hero.upgrades.push_back(upgrade.get());
    for (auto& table : services.upgrades.merge) hero.mergeTables.push_back(table.get());
    if (auto* test = scene.FindObjectOfType<GaAbTest>(true)) {
        const engine::Ref<UpgradeSingle> merge(test->upgrader);
        // Reads the panel's `data` at each call and not now, because the table is chosen later,
        // when the game starts. Null means no table is in use.
        hero.mergeInUse = [merge]() -> const UpgradeData* { return merge ? merge->data : nullptr; };
    }
}
