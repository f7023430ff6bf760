#include "game/BattleAssembly.h"

#include <memory>
#include <optional>
#include <string>

#include "battle/BattleSystem.h"
#include "battle/BattleTemplates.h"
#include "battle/Characater.h"
#include "battle/EnemyManager.h"
#include "battle/FightCamera.h"
#include "battle/FriendManager.h"
#include "battle/GamePlayController.h"
#include "battle/Gun.h"
#include "battle/campaign/LevelManager.h"
#include "battle/campaign/WaveShower.h"
#include "battle/look/BattleBackdrop.h"
#include "companions/CardController.h"
#include "economy/reward/GlobalRewardShower.h"
#include "forge/catalogue/GunTemplate.h"
#include "forge/catalogue/ItemPart.h"
#include "forge/craft/SystemCraft.h"
#include "frame/CameraController.h"
#include "frame/GameManager.h"
#include "frame/GameStartup.h"
#include "frame/Guide.h"
#include "frame/HudController.h"
#include "frame/MainMenu.h"
#include "game/BattleLookBuild.h"
#include "game/GameServices.h"
#include "upgrades/HeroUpgrades.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "presentation/SoundIds.h"

namespace {

/// The hint when the hero keeps losing a level: forge something better.
constexpr const char* AnvilHint = "قوی‌تر شو: در کوره آیتم بهتری بساز";

using engine::GameObject;
using Manager = GameStartup::Manager;
using Sfx = Korvel::SpecialData::Sound::Sfx;

/// Where the fight happens, sized for the narrowest view (5.6 units at 9:16): the hero
/// comes out of the castle at x = -2.2 and walks at most to 1.2 (its end point 2.2 less
/// the unit within which a wave ends); each wave spawns with its front at -0.3 .. 0.3 and
/// its rear at most at 1.2, so no fighter ever stands under the billboard at the right.
constexpr float kFriendsX = -0.2f;
constexpr float kEnemiesX = -2.3f;
constexpr float kWaveDepth = 0.9f;
/// Fighters attack only from inside this band (the view less a body's width): whatever
/// walks beyond the screen's edge does not fight from there.
constexpr float kFieldHalfWidth = 2.45f;
constexpr int kEnemyBodies = 8;

/// Gives the hero the forge's equipment once every object of the scene exists (the forge
/// may be built after the battle), or the starting weapon without a forge.
class BattleForgeLink final : public engine::Component {
public:
    engine::Ref<FriendManager> friends;

    void Awake() override {
        SystemCraft* craft = scene().FindObjectOfType<SystemCraft>(true);
        if (!friends) return;
        if (!craft) {
            starterGun_ = {"Gun_Sword", "", true};
            starterPart_.name = "Starter_Gun";
            starterPart_.gun = &starterGun_;
            ItemCategoryData::Item weapon;
            weapon.part = LevelItemDataType::Gun;
            weapon.item = &starterPart_;
            const HeroEquipment starter{BigDouble(100.0), BigDouble(10.0), {weapon}};
            friends->equipment = [starter] { return starter; };
            return;
        }
        const engine::Ref<SystemCraft> forge(craft);
        engine::Scene* world = &scene();
        // The cards' overall multipliers raise the totals of the equipment and powers.
        const CardController::Totals* cards = &CardController::totals(scene());
        const auto equipment = [forge, cards, world](const SystemCraft::Inventory& items) {
            HeroEquipment e;
            const std::vector<SystemCraft::PowerStats> powers =
                forge->selectedPowers ? forge->selectedPowers() : std::vector<SystemCraft::PowerStats>{};
            const auto [hp, damage] = forge->CalculateHPDamage(items, powers);
            e.hp = hp * cards->hp;
            e.damage = damage * cards->damage;
            HeroUpgrades::Apply(*world, e.hp, e.damage);
            e.items = items;
            return e;
        };
        // The forge reads its saved list when it starts, after the hero is made: until its
        // first refresh the empty list is no equipment at all (it has no weapon).
        auto loaded = std::make_shared<bool>(false);
        friends->equipment = [forge, equipment, loaded]() -> std::optional<HeroEquipment> {
            if (!forge || !*loaded) return std::nullopt;
            return equipment(forge->playerInventory);
        };
        const engine::Ref<FriendManager> side = friends;
        craft->refreshHero = [side, equipment, loaded](const SystemCraft::Inventory& items) {
            *loaded = true;
            if (side) side->Refresh(equipment(items));
        };
        scene().Statics<HeroUpgrades>().changed = [forge, side, equipment, loaded] {
            if (forge && side && *loaded) side->Refresh(equipment(forge->playerInventory));
        };
        craft->liveHero = [side]() -> std::optional<SystemCraft::HeroStats> {
            const Characater* hero = side ? side->character.get() : nullptr;
            if (!hero || !hero->gun) return std::nullopt;
            return SystemCraft::HeroStats{hero->maxHp(), hero->gun->damage};
        };
    }

private:
    GunTemplate starterGun_;
    ItemPart starterPart_;
};

}  // namespace

void BuildBattle(engine::Scene& scene, GameServices& services, GameObject& battlefield) {
    const UiKit& kit = *services.kit;
    BattleTemplates::Default().Register(scene, MakeBattleLook(kit));

    GameObject& battle = battlefield.CreateChild("Battle");
    auto& controller = battle.AddComponent<GamePlayController>();
    controller.start_sfx = int(Sfx::Start_GamePlay);
    controller.win_sfx = int(Sfx::Win);
    controller.lose_sfx = int(Sfx::Lose);

    GameObject& enemies = battle.CreateChild("Enemies");
    enemies.transform().localPosition = {kEnemiesX, BattleBackdrop::FightLineY, 0};
    auto& enemy = enemies.AddComponent<EnemyManager>();
    enemy.pool.template_ = BattleTemplates::EnemyTemplate;
    enemy.pool.lengthItems = kEnemyBodies;
    enemy.rangeMakeX = {0, 0.6f};
    enemy.rangeMakeY = {-0.2f, 0.2f};
    enemy.depth = kWaveDepth;

    GameObject& friendsObject = battle.CreateChild("Friends");
    friendsObject.transform().localPosition = {kFriendsX, BattleBackdrop::FightLineY, 0};
    BattleSystem::Of(scene).fieldHalfWidth = kFieldHalfWidth;
    auto& friends = friendsObject.AddComponent<FriendManager>();
    battle.AddComponent<BattleForgeLink>().friends = &friends;

    auto& follow = battle.AddComponent<FightCamera>();
    follow.rig = scene.FindObjectOfType<CameraController>(true);
    follow.fieldMinX = -BattleBackdrop::Width / 2;
    follow.fieldMaxX = BattleBackdrop::Width / 2;

    controller.enemy = &enemy;
    controller.friend_ = &friends;
    HudController* hud = scene.FindObjectOfType<HudController>(true);
    controller.HUD = hud;
    enemy.hud = hud;
    enemy.waveShower = scene.FindObjectOfType<WaveShower>(true);

    auto& level = battle.CreateChild("LevelManager").AddComponent<LevelManager>();
    level.stages = services.campaign.stages;
    level._rewardKillEnemy = services.campaign.rewardKillEnemy;
    level.rewardShower = scene.FindObjectOfType<::RewardShower>(true);
    // A hero held back after its defeats is pointed at the anvil; the forge's power lets it on.
    if (SystemCraft* forge = scene.FindObjectOfType<SystemCraft>(true)) {
        const engine::Ref<SystemCraft> forgeRef(forge);
        level.heroPower = [forgeRef] { return forgeRef ? forgeRef->power : BigDouble(0.0); };
        level.pointAtAnvil = [forgeRef] {
            Guide* guide = Guide::Instance();
            if (!guide || !forgeRef) return;
            guide->Show(AnvilHint, forgeRef->ui.craftButtonPosition ? forgeRef->ui.craftButtonPosition()
                                                                    : engine::Vec3{});
        };
    }
    // The HUD's coin counter shows what this battle's kills have paid.
    const engine::Ref<HudController> hudRef(hud);
    level.showBattleCoins = [hudRef](const BigDouble& coins) {
        if (hudRef) hudRef->ShowMoney(coins);
    };
    const engine::Ref<GamePlayController> play(controller);
    level.gamePlay.SetHeader = [play](const std::string& title) {
        if (play) play->SetHeader(title);
    };
    // The HUD's money figure counts what this battle's kills have paid, from 0 at its start.
    const engine::Ref<HudController> money(hud);
    const engine::Ref<LevelManager> campaign(&level);
    level.gamePlay.StartGame = [play, money, campaign](bool isEvent, const StageEnemyData::Level& lvl,
                                                       const std::string& enviroment, engine::Callback<> win,
                                                       engine::Callback<> lose,
                                                       engine::Callback<engine::Vec3> reward) {
        auto earned = std::make_shared<BigDouble>(0.0);
        if (money) money->ShowMoney(*earned);
        const BigDouble perKill = campaign ? campaign->KillReward().count : BigDouble(0.0);
        // An event battle (a dungeon level) pays no kill: it shows its own pay.
        const engine::Callback<engine::Vec3> paid([money, perKill, earned, reward, isEvent](engine::Vec3 at) {
            reward(at);
            if (isEvent) return;
            *earned += perKill;
            if (money) money->ShowMoney(*earned);
        });
        if (play) play->StartGame(isEvent, lvl, enviroment, win, lose, paid);
    };

    if (MainMenu* menu = scene.FindObjectOfType<MainMenu>(true)) {
        menu->eventRunning = [play] { return play && play->Event() && play->IsPlaying; };
        menu->cancelEvent = [play] {
            if (play) play->Lose(false);
        };
    }

    GameStartup& startup = scene.Statics<GameStartup>();
    startup.Register<LevelManager>(Manager::LevelManager);
    startup.Register<GamePlayController>(Manager::GamePlayController).init =
        GameStartup::Call(&GamePlayController::Init);
}
